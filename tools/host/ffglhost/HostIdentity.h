#pragma once
// The name and version this host gives itself: in --version, and to FFGL 2 plug-ins through
// FF_SET_HOSTINFO.
namespace ffglhost {

constexpr const char* hostName = "ffgl-host";
// The project's version, "1.0".
const char* hostVersion();

}  // namespace ffglhost
