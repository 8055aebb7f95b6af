// What the FFGL 1.5 function table answers where FFGL 2 answers otherwise: the initialisers, the
// capabilities, the 16-byte parameter name, and FF_FAIL to every code FFGL 2 added.
#include "ProtocolTable.h"

#include <string>

#include "ProtocolTestPlugin.h"
#include "ffgl/FFGL2.h"
#include "ffgl/FFGLPluginInfo.h"

namespace protocoltest {
namespace {

// The 1 and 500 declare API version 1.5, the generation whose answers are expected below. The
// object is global so that the description lasts for every call of plugMain.
CFFGLPluginInfo PluginInfo(createInstance, "PT15", "Protocol 1.5", 1, 500, 1, 0, FF_EFFECT, "", "");

// The flag before the expected answer asks for the call on an instance. Parameter events, host
// info and enabling are sent to one, and records are supplied, so a refusal cannot be blamed on a
// missing instance or record.
INSTANTIATE_TEST_SUITE_P(
    Ffgl15, GenerationAnswers,
    ::testing::Values(Answer{"Initialise", FF_INITIALISE, Input::Number, 0, false, FF_SUCCESS},
                      Answer{"InitialiseV2IsForFfgl2", FF_INITIALISE_V2, Input::Number, 0, false, fail},
                      Answer{"ProcessOpenGLCapability", FF_GETPLUGINCAPS, Input::Number, FF_CAP_PROCESSOPENGL, false, 1},
                      Answer{"NoTopLeftCapability", FF_GETPLUGINCAPS, Input::Number,
                             FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, false, 0},
                      Answer{"NoRange", FF_GET_RANGE, Input::Record, 0, false, fail},
                      Answer{"NoThumbnail", FF_GET_THUMBNAIL, Input::Record, 0, false, fail},
                      Answer{"NoGroup", FF_GET_PARAM_GROUP, Input::Record, 0, false, fail},
                      Answer{"NoVisibility", FF_GET_PARAMETER_VISIBILITY, Input::Number, SHAKE, false, fail},
                      Answer{"NoParameterEvents", FF_GET_PARAMETER_EVENTS, Input::Record, 0, true, fail},
                      Answer{"NoHostInfo", FF_SET_HOSTINFO, Input::Record, 0, true, fail},
                      Answer{"NothingToEnable", FF_ENABLE_PLUGIN_CAP, Input::Number, 16, true, fail}),
    behaviourName);

TEST_F(ProtocolFixture, NameIsTheSixteenByteField) {
    // The address is checked for null before a string is built from it.
    const char* name = static_cast<const char*>(plugMain(FF_GETPARAMETERNAME, ffNumber(LONG_NAMED), nullptr).address);
    ASSERT_NE(name, nullptr);
    // The length is given explicitly because a name that fills all sixteen bytes has no room for a
    // terminator; reading on to a zero could leave the field.
    EXPECT_EQ(std::string(name, 16), std::string(longName, 16));
}

}  // namespace
}  // namespace protocoltest
