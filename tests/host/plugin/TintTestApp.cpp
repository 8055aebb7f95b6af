/*
 * Counts and logs each call that reaches a plug-in instance, so that a test can read the story
 * back as text. The callbacks raise counters of their own instance, while lifecycle events go
 * through record() into one string shared by the whole module. Asking for the display text of
 * "journal" joins both: describe() for this instance, then the shared events.
 */
#include "TintTestApp.h"

#include <cstdio>

#include "gfx/Texture.h"
#include "params/Param.h"

namespace {

// Lifecycle events of every instance of this module (the prototype included), oldest first.
std::string lifecycle;
// Only goes up, so a number is not used again after its instance is destroyed; the first instance
// is 1.
int instancesMade = 0;

const char* vertexShader =
    "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }";
// A white texel with tint 0.5 comes out as (1, 0.5, 0.5, 1).
const char* fragmentShader =
    "uniform sampler2D image; uniform float tint;"
    "void main() { gl_FragColor = texture2D(image, gl_TexCoord[0].xy) * vec4(1.0, tint, tint, 1.0); }";

}  // namespace

TintTestApp::TintTestApp() : number(++instancesMade) {
    params.addFloat("tint", &tint, -10.0f, 10.0f);
    params.addBool("flip", &flip);
    params.addEvent("flash", &flash);
    params.addString("label", label);
    // The pointer is kept because getParameterDisplay() recognises the journal by address, not by
    // name.
    journal = params.addInt("journal", &journalValue);
    params.addListener(this);
    record("created");
}

TintTestApp::~TintTestApp() {
    // The parameters tell their listener, this module, that they go: while it is still whole.
    params.release();
    record("destroyed");
}

// The space goes before every entry but the first: two instances made in a row give "created#1
// created#2".
void TintTestApp::record(const char* event) {
    lifecycle += std::string(lifecycle.empty() ? "" : " ") + event + "#" + std::to_string(number);
}

bool TintTestApp::init() {
    // Counted before the checks, so init= in the journal includes failed attempts; the events tell
    // "init" from "init-failed".
    ++inits;
    if (viewportWidth <= 0 || viewportHeight <= 0) {
        record("init-failed");
        return false;
    }
    if (!program.loadString(vertexShader, fragmentShader, nullptr) ||
        !scratch.create2D(4, 4, RAVav::Texture::FORMAT_A8R8G8B8)) {
        record("init-failed");
        return false;
    }
    record("init");
    return true;
}

void TintTestApp::exit() {
    ++exits;
    program.release();
    scratch.release();
    record("exit");
}

void TintTestApp::update() {
    ++updates;
}

void TintTestApp::afterDraw() {
    ++afterDraws;
}

// Counted apart from onParameterChanged(), so the journal shows the two notifications separately,
// as written= and changed=.
void TintTestApp::onParamChanged(QV::Param*) {
    ++writes;
}

void TintTestApp::onParameterChanged(QV::Param* param) {
    ++changes;
    // Whatever is neither string nor float is read as a bool: "flip" set gives "flip=1", while
    // "tint" at 5 gives "tint=5.000000".
    lastChanged = param->name + "=" + (param->type == QV::PARAM_STRING ? param->getString()
                                       : param->type == QV::PARAM_FLOAT ? std::to_string(param->getFloat())
                                                                        : std::to_string(param->getBool()));
}

void TintTestApp::resize(int width, int height) {
    ++resizes;
    resizeWidth = width;
    resizeHeight = height;
}

void TintTestApp::connect() {
    ++connects;
    record("connect");
}

void TintTestApp::disconnect() {
    ++disconnects;
    record("disconnect");
}

const char* TintTestApp::getParameterDisplay(QV::Param* param) {
    // Null for every other parameter: this module has no text of its own for them.
    if (param != journal) return nullptr;
    // Held in a member because the caller gets a bare pointer into it, which stays good until the
    // journal is asked for again or the instance goes.
    journalText = describe() + " | " + lifecycle;
    return journalText.c_str();
}

std::string TintTestApp::describe() const {
    char text[512];
    // snprintf cuts the text at 511 characters, which matters for last=, where a long "label" may
    // stand.
    std::snprintf(text, sizeof text,
                  "number=%d init=%d exit=%d update=%d draw=%d afterDraw=%d written=%d changed=%d "
                  "last=%s connect=%d disconnect=%d resize=%d size=%dx%d identity=%d",
                  number, inits, exits, updates, draws, afterDraws, writes, changes,
                  lastChanged.c_str(), connects, disconnects, resizes, resizeWidth, resizeHeight,
                  identityAtDraw ? 1 : 0);
    std::string out = text;
    if (inits > 0) {
        std::snprintf(text, sizeof text, " viewport=%d,%d,%d,%d", viewportX, viewportY,
                      viewportWidth, viewportHeight);
        out += text;
    }
    if (updates > 0) {
        std::snprintf(text, sizeof text, " interval=%.6f", frameInterval);
        out += text;
    }
    int inputs = 0;
    for (int i = 0; i < maxInputTextures; ++i) {
        const RAVav::Texture* input = inputTextures[i];
        // An empty slot is skipped but the others keep their index: with slots 0 and 2 filled the
        // text has input0, input2 and inputs=2.
        if (input == nullptr) continue;
        ++inputs;
        std::snprintf(text, sizeof text, " input%d=%u:%dx%d/%dx%d max%d=%.4f,%.4f", i, input->glId,
                      input->width, input->height, input->storageWidth, input->storageHeight, i,
                      input->maxCoords[0], input->maxCoords[1]);
        out += text;
    }
    return out + " inputs=" + std::to_string(inputs);
}
