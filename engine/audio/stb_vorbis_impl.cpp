// The one translation unit that holds stb_vorbis' implementation.
#include <stb/stb_vorbis.h>
