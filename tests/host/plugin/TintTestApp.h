#pragma once
// The module of the test plug-in: draws its input tinted (green and blue scaled by "tint" / 10),
// flipped upside down while "flip" is set, and records what the adapter did to it. The record
// is the display text of its last parameter, "journal" (an int, not announced to the host):
// this instance's counters, then " | ", then the lifecycle events of every instance of the
// module in order. Its draw disturbs every piece of GL state a host cares about on purpose.
#include <string>

#include "app/QVFFGLApp.h"
#include "gfx/RenderTarget.h"
#include "gfx/ShaderProgram.h"
#include "params/ParamListener.h"

class TintTestApp : public QVFFGLApp, public QV::ParamListener {
public:
    TintTestApp();
    ~TintTestApp() override;

    // Fails for an empty viewport.
    bool init() override;
    void draw() override;
    void afterDraw() override;
    void update() override;
    void exit() override;
    void onParameterChanged(QV::Param* param) override;
    const char* getParameterDisplay(QV::Param* param) override;
    void resize(int width, int height) override;
    void connect() override;
    void disconnect() override;

    void onParamChanged(QV::Param* param) override;
    void onParamDestroyed(QV::Param*) override {}

private:
    void drawPicture();
    void disturbHostState();
    void record(const char* event);
    std::string describe() const;

    float tint = 5.0f;
    bool flip = false;
    bool flash = false;
    char label[256] = "tint test";
    int journalValue = 0;
    QV::Param* journal;

    int number;
    RAVav::ShaderProgram program;
    RAVav::RenderTarget scratch;
    int inits = 0, exits = 0, updates = 0, draws = 0, afterDraws = 0;
    int writes = 0, changes = 0, connects = 0, disconnects = 0, resizes = 0;
    int resizeWidth = 0, resizeHeight = 0;
    bool identityAtDraw = false;
    std::string lastChanged = "-";
    std::string journalText;
};
