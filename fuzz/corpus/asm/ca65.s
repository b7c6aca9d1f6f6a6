; font: characters 64-66 of a 96-character font, 8 x 8 pixels, 8 bytes each, rightmost column first.
; The top pixel is bit 7; ink is 1. Glyph i has character code 64 + i.
font:
	.byte $00,$00,$00,$00,$00,$00,$00,$00 ; 0 '@'
	.byte $00,$00,$00,$7e,$90,$90,$90,$7e ; 1 'A'
	.byte $00,$00,$00,$00,$00,$00,$00,$00 ; 2 'B'
