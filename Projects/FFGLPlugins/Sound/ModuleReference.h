// A reference of the plug-in's own to the loaded module (shared object or DLL) that contains an
// address: while it is held, a host that unloads the plug-in leaves the module in memory. One
// source file per platform.
#pragma once

class ModuleReference {
public:
    // `address`: of a function of the module. Holds nothing when the system cannot tell the module.
    explicit ModuleReference(const void* address);
    ~ModuleReference();
    ModuleReference(const ModuleReference&) = delete;
    ModuleReference& operator=(const ModuleReference&) = delete;

private:
    void* module;
};
