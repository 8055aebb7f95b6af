#pragma once
// The instances plugMain has handed out and not yet destroyed. Hosts do make mistakes with the
// pointers they hand back (a second FF_DEINSTANTIATEGL, a pointer from another plug-in or never
// given out, one kept past its destruction); a call on any pointer not in this set is answered
// FF_FAIL instead of reaching freed or foreign memory. Safe to use from several threads.
namespace ffgl {

// False when the set cannot grow (out of memory): the instance is then not to be handed out.
bool addLiveInstance(const void* instance);
// False when `instance` was not in the set.
bool removeLiveInstance(const void* instance);
bool isLiveInstance(const void* instance);

}  // namespace ffgl
