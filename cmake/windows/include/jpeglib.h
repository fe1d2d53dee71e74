// The framework includes the JPEG header inside a namespace of its own and expects the
// type "boolean" there, but MinGW's rpcndr.h has already declared it globally, which makes
// the library's own configuration header skip its typedef.
typedef unsigned char boolean;
#include_next <jpeglib.h>
