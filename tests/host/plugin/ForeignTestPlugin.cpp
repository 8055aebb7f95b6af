// A plug-in written the way others write them, straight on plugMain without this library: it
// draws its inputs side by side, each in its own vertical strip of the viewport, showing the
// same part of its picture, and refuses FF_SETTIME. Variants, chosen when it is built:
//   FOREIGN_ANNOUNCES_TIME 1  announces host time (FF_CAP_SETTIME) and still refuses it
//   FOREIGN_DIRTY_WORDS 1     every number it answers carries garbage in the upper half, as
//                             plug-ins built in debug mode answer
//   FOREIGN_INPUTS N          draws N inputs (a mixer: 2)
//   FOREIGN_MIN_INPUTS N      announces N as its minimum (FOREIGN_INPUTS unless given), and
//                             answers FF_FAIL to a frame with fewer than FOREIGN_INPUTS
//   FOREIGN_API_MINOR N       announces API version 1.N (500 unless given; 0 as many do)
//   FOREIGN_FRAME_MS N        takes N milliseconds more over every frame
//   FOREIGN_STEADY_CLOCK 1    tints its frames by the time of std::chrono::steady_clock
//   FOREIGN_ALPHA A           draws its inputs with alpha scaled by A (1 unless given)
//   FOREIGN_RESETS_STATE 1    saves nothing and puts GL's defaults back instead: program 0
//                             from FF_INSTANTIATEGL on, unit 0 active, texturing off, no
//                             texture bound, white, texture coordinates 0 0 0 1, identity
//                             texture matrix on unit 1, modelview matrix mode
//   FOREIGN_API_MAJOR N       announces API major N (1 unless given)
//   FOREIGN_ANSWERS_V2 1      answers FF_SUCCESS to FFGL 2's FF_INITIALISE_V2 (code 34) as well
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "ffgl/FFGL.h"

#ifndef FOREIGN_ANNOUNCES_TIME
#define FOREIGN_ANNOUNCES_TIME 0
#endif
#ifndef FOREIGN_DIRTY_WORDS
#define FOREIGN_DIRTY_WORDS 0
#endif
#ifndef FOREIGN_INPUTS
#define FOREIGN_INPUTS 1
#endif
#ifndef FOREIGN_MIN_INPUTS
#define FOREIGN_MIN_INPUTS FOREIGN_INPUTS
#endif
#ifndef FOREIGN_API_MAJOR
#define FOREIGN_API_MAJOR 1
#endif
#ifndef FOREIGN_ANSWERS_V2
#define FOREIGN_ANSWERS_V2 0
#endif
#ifndef FOREIGN_ID
#define FOREIGN_ID "FRN1"
#endif
#ifndef FOREIGN_API_MINOR
#define FOREIGN_API_MINOR 500
#endif
#ifndef FOREIGN_FRAME_MS
#define FOREIGN_FRAME_MS 0
#endif
#ifndef FOREIGN_STEADY_CLOCK
#define FOREIGN_STEADY_CLOCK 0
#endif
#ifndef FOREIGN_ALPHA
#define FOREIGN_ALPHA 1.0f
#endif
#ifndef FOREIGN_RESETS_STATE
#define FOREIGN_RESETS_STATE 0
#endif

namespace {

// FFGL 2's initialiser, which an FFGL 1.5 plug-in does not know.
constexpr FFUInt32 initialiseV2 = 34;

PluginInfoStruct info = {FOREIGN_API_MAJOR, FOREIGN_API_MINOR,
                         {FOREIGN_ID[0], FOREIGN_ID[1], FOREIGN_ID[2], FOREIGN_ID[3]},
                         "Foreign Strips", FF_EFFECT};
char description[] = "Draws its inputs side by side";
char about[] = "A test plug-in written on plugMain alone";
PluginExtendedInfoStruct extendedInfo = {1, 0, description, about, 0, nullptr};
int instanceTag = 0;

FFWord number(FFUInt32 value) {
    FFWord word = ffNumber(value);
    if (FOREIGN_DIRTY_WORDS) word.address = reinterpret_cast<void*>(uintptr_t(0x000055b500000000ull) | value);
    return word;
}

FFUInt32 capability(FFUInt32 which) {
    switch (which) {
    case FF_CAP_PROCESSOPENGL: return FF_SUPPORTED;
    case FF_CAP_SETTIME: return FOREIGN_ANNOUNCES_TIME ? FF_SUPPORTED : FF_UNSUPPORTED;
    case FF_CAP_MINIMUMINPUTFRAMES: return FOREIGN_MIN_INPUTS;
    case FF_CAP_MAXIMUMINPUTFRAMES: return FOREIGN_INPUTS;
    default: return FF_UNSUPPORTED;
    }
}

void drawStrip(const FFGLTextureStruct& input, FFUInt32 strip, FFUInt32 strips) {
    const float s = float(input.Width) / float(input.HardwareWidth);
    const float t = float(input.Height) / float(input.HardwareHeight);
    const float from = float(strip) / float(strips), to = float(strip + 1) / float(strips);
    glBindTexture(GL_TEXTURE_2D, input.Handle);
    glBegin(GL_QUADS);
    glTexCoord2f(s * from, 0.0f);
    glVertex2f(2.0f * from - 1.0f, -1.0f);
    glTexCoord2f(s * to, 0.0f);
    glVertex2f(2.0f * to - 1.0f, -1.0f);
    glTexCoord2f(s * to, t);
    glVertex2f(2.0f * to - 1.0f, 1.0f);
    glTexCoord2f(s * from, t);
    glVertex2f(2.0f * from - 1.0f, 1.0f);
    glEnd();
}

FFResult processFrame(const ProcessOpenGLStruct* frame) {
    if (frame == nullptr || frame->numInputTextures < FOREIGN_INPUTS || frame->inputTextures == nullptr)
        return FF_FAIL;
    for (FFUInt32 i = 0; i < FOREIGN_INPUTS; ++i)
        if (frame->inputTextures[i] == nullptr) return FF_FAIL;
    if (FOREIGN_FRAME_MS > 0) std::this_thread::sleep_for(std::chrono::milliseconds(FOREIGN_FRAME_MS));
    if (FOREIGN_RESETS_STATE) {
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
    } else {
        glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    float green = 1.0f;
    if (FOREIGN_STEADY_CLOCK) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        green = float(std::fmod(seconds * 4.0, 1.0));
    }
    glColor4f(1.0f, green, 1.0f, FOREIGN_ALPHA);
    for (FFUInt32 i = 0; i < FOREIGN_INPUTS; ++i) drawStrip(*frame->inputTextures[i], i, FOREIGN_INPUTS);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (FOREIGN_RESETS_STATE) {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
        glActiveTexture(GL_TEXTURE1);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glActiveTexture(GL_TEXTURE0);
    } else {
        glPopAttrib();
    }
    return FF_SUCCESS;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FFWord plugMain(FFUInt32 code, FFWord input, void*) {
    switch (code) {
    case FF_GETINFO: return ffAddress(&info);
    case FF_GETEXTENDEDINFO: return ffAddress(&extendedInfo);
    case FF_INITIALISE:
    case FF_DEINITIALISE:
    case FF_DEINSTANTIATEGL: return number(FF_SUCCESS);
    case FF_GETNUMPARAMETERS: return number(0);
    case FF_GETPLUGINCAPS: return number(capability(input.number));
    case FF_INSTANTIATEGL:
        if (FOREIGN_RESETS_STATE) glUseProgram(0);
        return ffAddress(&instanceTag);
    case FF_PROCESSOPENGL: return number(processFrame(static_cast<const ProcessOpenGLStruct*>(input.address)));
    case initialiseV2: return number(FOREIGN_ANSWERS_V2 ? FF_SUCCESS : FF_FAIL);
    default: return number(FF_FAIL);
    }
}
