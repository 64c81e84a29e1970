/* The code of the stb single-file libraries the engine uses (PNG reading, resizing and writing, Ogg Vorbis
   decoding), compiled once for the web build; the desktop build links Debian's libstb instead. */

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <stb_vorbis.h>
