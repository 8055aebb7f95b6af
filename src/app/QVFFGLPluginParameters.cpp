// The parameter bridge of QVFFGLPlugin: the module's parameters as FFGL parameters, numbered
// by their position in the module's list. Floats travel normalised to 0..1 over min..max,
// booleans and events as 0.0 or 1.0, texts and float arrays by address.
#include <cstdio>

#include "app/QVFFGLPlugin.h"
#include "params/Param.h"
#include "util/Log.h"

namespace {

// (value − min) / (max − min) in double precision.
double normalizedValue(const QV::Param* param) {
    // With min -1 and max 3, a value of 0 gives 1 / 4 = 0.25; SetParameter takes 0.25 back to -1 +
    // 0.25 * 4 = 0.
    return (static_cast<double>(param->getFloat()) - param->min) / (param->max - param->min);
}

// Arrays share PARAM_FLOAT with single floats, so code that switches on the type must ask this
// before it treats the value as one number.
bool isFloatArray(const QV::Param* param) {
    return param->count >= 2;
}

// A host value that truncates to an int; NaN and out-of-range values do not.
bool fitsInt(float value) {
    // The upper bound is exclusive because 2147483647 has no float of its own: it rounds to
    // 2147483648, one more than an int holds.
    return value >= -2147483648.0f && value < 2147483648.0f;
}

}  // namespace

// Null for a number past the end as well as for an empty entry in the list, so one null check in a
// caller covers both.
QV::Param* QVFFGLPlugin::paramAt(FFUInt32 number) const {
    const auto& params = app->params.orderedParams;
    return number < params.size() ? params[number] : nullptr;
}

// Parameters of the types a host cannot show (double, int, colour, selection, float array)
// are not announced, but keep their position: the numbers of later parameters are positions.
void QVFFGLPlugin::initParameters() {
    const auto& params = app->params.orderedParams;
    for (FFUInt32 number = 0; number < params.size(); ++number) {
        const QV::Param* param = params[number];
        if (param == nullptr) continue;
        const char* name = param->name.c_str();
        switch (param->type) {
        case QV::PARAM_FLOAT: {
            if (isFloatArray(param)) break;
            double normalized = normalizedValue(param);
            // The announced default is held to 0..1: with min 0 and max 10, a value of 12 gives
            // 1.2 and is announced as 1.0. GetParameter returns the ratio without this limit.
            normalized = normalized < 0.0 ? 0.0 : normalized > 1.0 ? 1.0 : normalized;
            SetParamInfo(number, name, FF_TYPE_STANDARD, static_cast<float>(normalized));
            break;
        }
        case QV::PARAM_BOOL:
            SetParamInfo(number, name, FF_TYPE_BOOLEAN, param->getBool() ? 1.0f : 0.0f);
            break;
        case QV::PARAM_EVENT:
            SetParamInfo(number, name, FF_TYPE_EVENT, param->getBool() ? 1.0f : 0.0f);
            break;
        case QV::PARAM_STRING:
            SetParamInfo(number, name, FF_TYPE_TEXT, param->getString());
            break;
        default:
            break;
        }
    }
}

FFResult QVFFGLPlugin::SetParameter(const SetParameterStruct* parameter) {
    QV::Param* param = paramAt(parameter->ParameterNumber);
    if (param == nullptr) return FF_FAIL;
    const FFWord word = parameter->NewParameterValue;
    // The one word is read both ways; the parameter's type decides whether this float or
    // word.address counts.
    const float value = ffFloatOf(word);
    switch (param->type) {
    case QV::PARAM_FLOAT:
        if (isFloatArray(param)) {
            if (word.address == nullptr) return FF_FAIL;
            param->setFloatArray01(static_cast<float*>(word.address));
        } else {
            const float min = static_cast<float>(param->min);
            const float max = static_cast<float>(param->max);
            param->setFloat(min + value * (max - min), 0);
        }
        break;
    case QV::PARAM_BOOL:
        param->setBool(value != 0.0f);
        break;
    case QV::PARAM_EVENT: {
        const bool pressed = value > 0.0f;
        // A repeated state ends here, before onParameterChanged: a host that sends 1, 1, 0 to a
        // released event causes two notifications, one for the press and one for the release.
        if (pressed == param->getBool()) return FF_SUCCESS;
        param->setBool(pressed);
        break;
    }
    case QV::PARAM_STRING:
        if (word.address == nullptr) return FF_FAIL;
        param->setString(static_cast<const char*>(word.address));
        break;
    case QV::PARAM_SELECTION:
        // Checked before the cast, since converting a float outside int's range is undefined.
        // Selections travel as plain numbers, not normalised, and 2.9 selects 2.
        if (!fitsInt(value)) return FF_FAIL;
        param->setInt(static_cast<int>(value));
        break;
    default:
        return FF_FAIL;
    }
    // Until GL is initialised the value is only stored in the parameter and the app is not
    // notified.
    if (glInitialised) app->onParameterChanged(param);
    return FF_SUCCESS;
}

FFWord QVFFGLPlugin::GetParameter(FFUInt32 number) {
    const QV::Param* param = paramAt(number);
    if (param == nullptr) return ffNumber(FF_FAIL);
    switch (param->type) {
    case QV::PARAM_FLOAT:
        // Only the address goes out; the element count does not travel with it.
        if (isFloatArray(param)) return ffAddress(param->value);
        return ffFloat(static_cast<float>(normalizedValue(param)));
    case QV::PARAM_BOOL:
    case QV::PARAM_EVENT:
        return ffFloat(param->getBool() ? 1.0f : 0.0f);
    case QV::PARAM_STRING:
        return ffAddress(param->getString());
    case QV::PARAM_SELECTION:
        // Exact up to 16777216, beyond which a float no longer holds every integer.
        return ffFloat(static_cast<float>(param->getInt()));
    default:
        return ffNumber(FF_FAIL);
    }
}

const char* QVFFGLPlugin::GetParameterDisplay(FFUInt32 number) {
    QV::Param* param = paramAt(number);
    if (param == nullptr) {
        QV::logMessage("No param!");
        return nullptr;
    }
    // The app's own text takes precedence; the formats below apply only when it has none.
    if (const char* text = app->getParameterDisplay(param)) return text;
    switch (param->type) {
    case QV::PARAM_FLOAT:
        // Shows the value in its own units, not the normalised one: 12.5 in a range of 10 to 20
        // reads "12.50" while GetParameter gives 0.25. The text sits in the displayText buffer,
        // which the next formatted display overwrites.
        std::snprintf(displayText, sizeof displayText, "%.2f", static_cast<double>(param->getFloat()));
        return displayText;
    case QV::PARAM_BOOL:
    case QV::PARAM_EVENT:
        std::snprintf(displayText, sizeof displayText, "%d", param->getBool() ? 1 : 0);
        return displayText;
    case QV::PARAM_STRING:
    case QV::PARAM_SELECTION:
        return param->getString();
    default:
        return nullptr;
    }
}
