#pragma once
// The functions of the screen-media module (liblomar-screen-media.so beside the executable),
// which holds the picture and video code so that the program itself does not load OpenCV and
// FFmpeg until the screen editor imports or exports. Plain C so that no C++ object or exception
// crosses the boundary. Pixels are packed RGB, row by row, width * height * 3 bytes.
#include <cstdint>

extern "C" {

// Bumped whenever a signature below changes; the loader refuses a module of another version.
#define LOMAR_SCREEN_MEDIA_ABI 1

// Receives each decoded frame of an animation, already fitted to the requested size.
typedef void (*LomarMediaFrameSink)(void* context, const std::uint8_t* rgb);

typedef int (*LomarMediaAbiFn)();
// 0 read (fitted to width x height), -1 not a picture.
typedef int (*LomarMediaReadPictureFn)(const char* path, int width, int height, std::uint8_t* rgb);
// The number of frames passed to sink (at most limit), -1 when the file does not open as a video.
typedef int (*LomarMediaReadAnimationFn)(const char* path, int width, int height, int limit, LomarMediaFrameSink sink,
                                         void* context);
// 0 written, -1 failed.
typedef int (*LomarMediaWritePictureFn)(const char* path, int width, int height, const std::uint8_t* rgb);
// An XVID video of count frames at fps; 0 written, -1 failed.
typedef int (*LomarMediaWriteVideoFn)(const char* path, double fps, int width, int height, int count,
                                      const std::uint8_t* const* frames);

}  // extern "C"
