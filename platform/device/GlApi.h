#pragma once
// The OpenGL entry points, for the device room's sources only. The desktop links the system's
// OpenGL 3.3 core library directly; an Android build takes the same calls from GLES 3.0.

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
