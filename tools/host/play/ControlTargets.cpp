/*
 * Flattens the chain into one list of targets, whose position there is the index that messages,
 * values and lookups share. The list is built once in the constructor, in chain order, and the
 * lookups scan it from the front, so the first match wins where names or addresses repeat.
 */
#include "play/ControlTargets.h"

#include <cctype>
#include <map>

namespace ffglhost {

std::string addressPart(const std::string& name) {
    std::string part;
    // The unsigned char matters: std::isalnum is undefined for negative values. Each byte outside
    // letters and digits gives its own '-', so "Frost Mirth" becomes "frost-mirth".
    for (unsigned char c : name) part += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
    return part.empty() ? "-" : part;
}

ControlTargets::ControlTargets(const std::vector<const PluginDescription*>& chain) {
    std::map<std::string, int> seen;
    const char keys[] = "1234567890";
    size_t nextKey = 0;
    for (size_t link = 0; link < chain.size(); ++link) {
        std::string plugin = addressPart(chain[link]->name);
        // Counts the converted names, so "Frost" and "FROST" share a count and become "frost" and
        // "frost-2".
        const int count = ++seen[plugin];
        if (count > 1) plugin += "-" + std::to_string(count);
        for (const ParameterInfo& parameter : chain[link]->parameters) {
            ControlTarget target;
            target.link = link;
            target.parameter = parameter;
            target.address = "/" + plugin + "/" + addressPart(parameter.name);
            // The minus 1 leaves out the string's closing zero; an eleventh event gets no key.
            if (target.isEvent() && nextKey < sizeof keys - 1) target.key = keys[nextKey++];
            targets.push_back(target);
        }
    }
}

int ControlTargets::findAddress(const std::string& address) const {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].address == address) return static_cast<int>(i);
    return -1;
}

int ControlTargets::findKey(char key) const {
    // Without the test for 0, a key of 0 would match the first target that has none.
    for (size_t i = 0; i < targets.size(); ++i)
        if (key != 0 && targets[i].key == key) return static_cast<int>(i);
    return -1;
}

int ControlTargets::resolve(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return findAddress(name);
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].parameter.name == name) return static_cast<int>(i);
    return -1;
}

std::string ControlTargets::addresses() const {
    std::string list;
    for (const ControlTarget& target : targets) list += (list.empty() ? "" : ", ") + target.address;
    return list.empty() ? "none" : list;
}

}  // namespace ffglhost
