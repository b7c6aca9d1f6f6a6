; font: characters 64-66 of a 96-character font, 8 x 8 pixels, 8 bytes each, bottom row first.
; The leftmost pixel is bit 7; ink is 1. Glyph i has character code 64 + i.
font:
	defb 000h,000h,000h,000h,000h,000h,000h,000h ; 0 '@'
	defb 000h,088h,088h,088h,0f8h,088h,088h,070h ; 1 'A'
	defb 000h,000h,000h,000h,000h,000h,000h,000h ; 2 'B'
