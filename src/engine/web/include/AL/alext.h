#pragma once
// The web build's stand-in for OpenAL Soft's extension header: emscripten's OpenAL (over Web Audio)
// has none of these extensions and says so when asked, but the engine's backend names them. The
// values are OpenAL Soft's.

#include <AL/al.h>
#include <AL/alc.h>

#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define ALC_FLOAT_SOFT 0x1406
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_STEREO_SOFT 0x1501
#define AL_NUM_RESAMPLERS_SOFT 0x1210
#define AL_RESAMPLER_NAME_SOFT 0x1213
#define AL_SOURCE_RESAMPLER_SOFT 0x1212

typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean(ALC_APIENTRY* LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef const ALchar*(AL_APIENTRY* LPALGETSTRINGISOFT)(ALenum pname, ALsizei index);
