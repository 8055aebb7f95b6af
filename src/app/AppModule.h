#pragma once
// The general base of an application module: a named object with a life cycle of init,
// per-frame update and draw, and exit, free of any host interface.
#include <string>

namespace QVApp {

class AppModule {
public:
    AppModule() = default;
    virtual ~AppModule() = default;
    AppModule(const AppModule&) = delete;
    AppModule& operator=(const AppModule&) = delete;

    // True when the module is ready to draw.
    virtual bool init() = 0;
    virtual void draw() {}
    // A hook after drawing; the FFGL adapter never calls it.
    virtual void afterDraw() {}
    // Advances the module's state by one frame.
    virtual void update() {}
    // Releases what init created.
    virtual void exit() {}

    std::string name = "app";
};

}  // namespace QVApp
