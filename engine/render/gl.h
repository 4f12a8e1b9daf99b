#pragma once
// OpenGL ES 3.0, the same API on desktop (through an ES context) and on phones.
#include <GLES3/gl3.h>
