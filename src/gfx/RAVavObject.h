#pragma once

namespace RAVav {

// Base of the library's polymorphic GL objects (render targets, render passes): deletable
// through a base pointer, nothing more.
class RAVavObject {
public:
    virtual ~RAVavObject() = default;
};

}  // namespace RAVav
