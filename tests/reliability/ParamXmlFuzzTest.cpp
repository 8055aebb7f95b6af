// Parameter XML from outside: random and damaged texts (the seeds in corpus/param-xml mutated)
// parsed by TinyXML and read into a list holding a parameter of every type, and into each of
// its parameters directly from every element. Nothing crashes or writes past a variable, the
// text buffer stays terminated inside its 256 bytes, and the list still writes itself.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "RandomInput.h"
#include "ScaledCount.h"
#include "params/ParamList.h"

namespace reliability {
namespace {

const std::vector<std::string> xmlTokens = {
    "<Params>", "</Params>", "<var type=\"FLOAT\" name=\"speed\">", "<var type=\"STRING\" name=\"label\">",
    "<var type=\"SELECTION\" name=\"mode\">", "<var type=\"INT\" name=\"count\">", "<var type=\"BOOL\" name=\"flip\">",
    "<var type=\"EVENT\" name=\"shake\">", "</var>", "<EmptyValueData />", "<!--", "-->", "<![CDATA[", "]]>",
    "&amp;", "&#x41;", "&#999999999;", "<?xml version=\"1.0\"?>", "name=\"\"", "type=\"\"", "nan", "-inf",
    "1e309", "-2147483649", "99999999999999999999", std::string(300, 'x'),
};

// The owner's variables, each in an allocation of exactly its size, so that AddressSanitizer
// sees a write past any of them.
struct Variables {
    std::unique_ptr<float> speed = std::make_unique<float>(0.5f);
    std::unique_ptr<double> ratio = std::make_unique<double>(2.0);
    std::unique_ptr<float[]> array = std::make_unique<float[]>(3);
    std::unique_ptr<bool> flip = std::make_unique<bool>(false);
    std::unique_ptr<bool> shake = std::make_unique<bool>(false);
    std::unique_ptr<int> count = std::make_unique<int>(0);
    std::unique_ptr<char[]> label = std::make_unique<char[]>(256);
    std::unique_ptr<int> mode = std::make_unique<int>(0);
    std::unique_ptr<float[]> tint = std::make_unique<float[]>(4);
};

const char* modeOptions[] = {"a", "b", "c"};

void fill(QV::ParamList& list, Variables& v) {
    list.addFloat("speed", v.speed.get(), -1.0f, 1.0f);
    list.addDouble("ratio", v.ratio.get(), 0.0, 10.0);
    list.addFloatArray("array", v.array.get(), 3, 0.0f, 1.0f);
    list.addBool("flip", v.flip.get());
    list.addEvent("shake", v.shake.get());
    list.addInt("count", v.count.get());
    list.addString("label", v.label.get());
    list.addSelection("mode", modeOptions, v.mode.get(), 3);
    list.addColor("tint", v.tint.get());
}

// Every element of the tree to the list and to each of its parameters.
void readEverywhere(QV::ParamList& list, TiXmlElement* element) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        EXPECT_TRUE(list.readXML(element));
        for (QV::Param* param : list.orderedParams) param->readXML(element);
        readEverywhere(list, element->FirstChildElement());
    }
}

TEST(ParamXmlFuzz, DamagedTextsNeitherCrashNorOverrunTheVariables) {
    const std::vector<std::string> seeds = readCorpus("param-xml");
    ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/param-xml";
    RandomInput random(0x5eed0001);
    Variables variables;
    QV::ParamList list;
    fill(list, variables);
    const int iterations = scaledCount(200000, 50000);
    for (int i = 0; i < iterations; ++i) {
        const std::string text = random.percent(10)
                                     ? random.bytes(random.below(512))
                                     : random.mutate(seeds[random.below(uint32_t(seeds.size()))], xmlTokens, seeds);
        TiXmlDocument document;
        document.Parse(text.c_str());
        readEverywhere(list, document.RootElement());
        ASSERT_NE(std::memchr(variables.label.get(), 0, 256), nullptr)
            << "the text buffer lost its terminator after reading: " << text;
        const char* option = list.find("mode")->getString();
        if (option != nullptr) {
            EXPECT_EQ(std::strlen(option), 1u) << "the selection names no option of its own";
        }
        std::unique_ptr<TiXmlElement> written(list.createXML());
        ASSERT_NE(written, nullptr);
    }
}

}  // namespace
}  // namespace reliability
