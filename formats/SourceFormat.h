#pragma once
// SourceFormat: the C and assembler formats, written by SourceWriter in any
// byte layout and dialect and read back by SourceReader.

#include "formats/SourceWriter.h"
