// Parameter XML from outside: random and damaged texts (the seeds in corpus/param-xml mutated)
// parsed by TinyXML through parseXml, as the library hands it every text, and read into a list
// holding a parameter of every type, and into each of its parameters directly from every
// element. Nothing crashes or writes past a variable, the text buffer stays terminated inside
// its 256 bytes, and the list still writes itself.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EveryTypeParams.h"
#include "RandomInput.h"
#include "ScaledCount.h"
#include "params/ParamList.h"
#include "params/XmlDocument.h"

namespace reliability {
namespace {

const std::vector<std::string> xmlTokens = {
    "<Params>", "</Params>", "<var type=\"FLOAT\" name=\"speed\">", "<var type=\"STRING\" name=\"label\">",
    "<var type=\"SELECTION\" name=\"mode\">", "<var type=\"DOUBLE\" name=\"ratio\">",
    "<var type=\"INT\" name=\"count\">", "<var type=\"BOOL\" name=\"flip\">",
    "<var type=\"EVENT\" name=\"shake\">", "</var>", "<EmptyValueData />", "<!--", "-->", "<![CDATA[", "]]>",
    "&amp;", "&#x41;", "&#999999999;", "<?xml version=\"1.0\"?>", "name=\"\"", "type=\"\"", "nan", "-inf",
    "1e309", "-2147483649", "99999999999999999999", std::string(300, 'x'),
};

TEST(ParamXmlFuzz, DamagedTextsNeitherCrashNorOverrunTheVariables) {
    const std::vector<std::string> seeds = readCorpus("param-xml");
    ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/param-xml";
    RandomInput random(0x5eed0001);
    EveryTypeParams settings;
    QV::ParamList& list = settings.list;
    const int iterations = scaledCount(200000, 50000);
    for (int i = 0; i < iterations; ++i) {
        const std::string text = random.percent(10)
                                     ? random.bytes(random.below(512))
                                     : random.mutate(seeds[random.below(uint32_t(seeds.size()))], xmlTokens, seeds);
        TiXmlDocument document;
        QV::parseXml(document, text);
        EXPECT_TRUE(settings.readEverywhere(document.RootElement()));
        ASSERT_NE(std::memchr(settings.label.get(), 0, 256), nullptr)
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
