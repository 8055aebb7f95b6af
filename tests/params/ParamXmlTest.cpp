// The XML form of parameters and lists, written into TinyXML element trees and read back from
// documents parsed from text, as a settings file would arrive.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ParamFixtures.h"
#include "params/Param.h"
#include "params/ParamData.h"
#include "params/ParamList.h"
#include "params/XmlDocument.h"

using paramtest::Kind;
using paramtest::RecordingListener;
using paramtest::Variables;

namespace {

// The whole subtree as TiXmlPrinter lays it out by default, four blanks to a level and a newline
// after each element, which tests compare literally.
std::string printed(const TiXmlNode& node) {
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.Str();
}

// Parses through QV::parseXml() and hands over the document, which owns every element reached
// through it, so callers keep it alive while they use its root. A parse error is only recorded as
// a test failure: the function returns a value, so it can't use ASSERT, and the broken document
// still goes back to the caller.
std::unique_ptr<TiXmlDocument> parsed(const std::string& text) {
    auto document = std::make_unique<TiXmlDocument>();
    QV::parseXml(*document, text);
    EXPECT_FALSE(document->Error()) << "the test's own XML did not parse: " << document->ErrorDesc();
    return document;
}

// What createXML makes of each kind: the attributes in order, and the text node if any.
struct WriteCase {
    const char* label;
    Kind kind;
    // A plain function pointer, so the rows' lambdas can't capture; it fills the variable the
    // parameter is then bound to.
    void (*set)(Variables&);
    const char* typeName;  // null: no element at all
    bool hasName;
    const char* text;  // null: no child at all
};

// Expected number texts are the shortest that read back to the same value: the float nearest a
// third needs 0.33333334, since 0.333333 is another float, while the double takes sixteen digits.
// FloatArrayFirstOnly sets a second element of 7 that must leave no trace. Texts here are
// unescaped, as the tree holds them; escaping belongs to printing.
const WriteCase writeCases[] = {
    {"FloatHalf", Kind::Float, [](Variables& v) { v.scalar = 0.5f; }, "FLOAT", true, "0.5"},
    {"FloatThird", Kind::Float, [](Variables& v) { v.scalar = 1.0f / 3.0f; }, "FLOAT", true, "0.33333334"},
    {"FloatLarge", Kind::Float, [](Variables& v) { v.scalar = 1e20f; }, "FLOAT", true, "1e+20"},
    {"FloatArrayFirstOnly", Kind::FloatArray,
     [](Variables& v) { v.array[0] = 2.5f; v.array[1] = 7.0f; }, "FLOAT", true, "2.5"},
    {"DoubleTenth", Kind::Double, [](Variables& v) { v.real = 0.1; }, "DOUBLE", true, "0.1"},
    {"DoubleThird", Kind::Double, [](Variables& v) { v.real = 1.0 / 3.0; }, "DOUBLE", true, "0.3333333333333333"},
    {"BoolTrue", Kind::Bool, [](Variables& v) { v.flag = true; }, "BOOL", true, "1"},
    {"EventClear", Kind::Event, [](Variables&) {}, "EVENT", true, "0"},
    {"StringAsIs", Kind::String, [](Variables& v) { std::strcpy(v.text, "a<b & \"c\""); },
     "STRING", true, "a<b & \"c\""},
    {"StringEmpty", Kind::String, [](Variables&) {}, "STRING", true, ""},
    {"SelectionIndex", Kind::Selection, [](Variables& v) { v.selected = 2; }, "SELECTION", true, "2"},
    {"IntNegative", Kind::Int, [](Variables& v) { v.integer = -42; }, "INT", true, "-42"},
    {"ColorNothing", Kind::Color, [](Variables&) {}, nullptr, false, nullptr},
    {"UnknownNothing", Kind::Unknown, [](Variables&) {}, nullptr, false, nullptr},
};

class WriteElement : public testing::TestWithParam<WriteCase> {};

// Walks the attributes with Next() instead of looking them up by name, so their order and their
// number are checked too: type, then name, then for strings a value, and nothing after.
TEST_P(WriteElement, HasTheTypeNameAndValueText) {
    const WriteCase& c = GetParam();
    Variables v;
    c.set(v);
    QV::Param param;
    paramtest::initKind(param, c.kind, v, "value");
    std::unique_ptr<TiXmlElement> element(param.createXML());
    if (!c.typeName) {
        EXPECT_EQ(element, nullptr) << "a parameter that is never written made an element";
        return;
    }
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->Value(), "var");
    const TiXmlAttribute* first = element->FirstAttribute();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Name(), "type") << "\"type\" is not the first attribute";
    EXPECT_STREQ(first->Value(), c.typeName);
    const TiXmlAttribute* second = first->Next();
    if (c.hasName) {
        ASSERT_NE(second, nullptr) << "no \"name\" attribute";
        EXPECT_STREQ(second->Name(), "name");
        EXPECT_STREQ(second->Value(), "value");
        const TiXmlAttribute* third = second->Next();
        if (c.kind == Kind::String) {
            ASSERT_NE(third, nullptr) << "a string has no \"value\" attribute";
            EXPECT_STREQ(third->Name(), "value");
            EXPECT_STREQ(third->Value(), c.text);
            EXPECT_EQ(third->Next(), nullptr);
        } else {
            EXPECT_EQ(third, nullptr) << "an attribute follows \"name\"";
        }
    } else {
        EXPECT_EQ(second, nullptr) << "an attribute follows \"type\"";
    }
    // The pointer decides, not the length: StringEmpty has "" here and so must still get a text
    // node, with empty content.
    if (c.text) {
        ASSERT_NE(element->FirstChild(), nullptr);
        ASSERT_NE(element->FirstChild()->ToText(), nullptr) << "the first child is no text node";
        EXPECT_STREQ(element->FirstChild()->Value(), c.text);
        EXPECT_EQ(element->FirstChild()->NextSibling(), nullptr);
    } else {
        EXPECT_EQ(element->FirstChild(), nullptr) << "the element has content";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WriteElement, testing::ValuesIn(writeCases),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.label);
                         });

// Compares the full printed form, so a change to attribute order, indentation or the closing
// newline shows up here. The cleared flag is written as 0.
TEST(ParamXml, SceneListPrintsOneEventEntry) {
    bool shake = false;
    QV::ParamList list;
    list.addEvent("shake", &shake);
    std::unique_ptr<TiXmlElement> element(list.createXML());
    EXPECT_EQ(printed(*element), "<Params>\n    <var type=\"EVENT\" name=\"shake\">0</var>\n</Params>\n");
}

// createXML() gives null for a colour, so the list has to pass over it: of the two parameters only
// speed may become a child.
TEST(ParamXml, ListSkipsParametersWithoutAnElement) {
    float speed = 0.5f, rgba[4] = {1, 1, 1, 1};
    QV::ParamList list;
    list.addFloat("speed", &speed, 0, 1);
    list.addColor("tint", rgba);
    std::unique_ptr<TiXmlElement> element(list.createXML());
    EXPECT_STREQ(element->Value(), "Params");
    EXPECT_EQ(element->FirstAttribute(), nullptr);
    const TiXmlElement* var = element->FirstChildElement();
    ASSERT_NE(var, nullptr);
    EXPECT_STREQ(var->Attribute("type"), "FLOAT");
    EXPECT_STREQ(var->Attribute("name"), "speed");
    EXPECT_STREQ(var->GetText(), "0.5");
    EXPECT_EQ(var->NextSiblingElement(), nullptr) << "the colour was written";
}

// The element from the attached data must come after the value's text node, because reading takes
// the value from the first child: in the IntNestedJunk row below, an element in front of the 9
// turns it into 0.
TEST(ParamXml, DataElementFollowsTheValueAndIsNotRead) {
    QV::ParamData data;
    QV::Param param;
    param.initInt("count", nullptr);
    param.data = &data;
    param.setInt(3);
    std::unique_ptr<TiXmlElement> element(param.createXML());
    ASSERT_NE(element->FirstChild(), nullptr);
    EXPECT_STREQ(element->FirstChild()->Value(), "3");
    const TiXmlNode* extra = element->FirstChild()->NextSibling();
    ASSERT_NE(extra, nullptr) << "the data wrote no element";
    ASSERT_NE(extra->ToElement(), nullptr);
    EXPECT_STREQ(extra->Value(), "EmptyValueData");
    EXPECT_EQ(extra->NextSibling(), nullptr);

    // Moved away from 3, so the 3 found after reading can only come from the document.
    param.setInt(8);
    auto document = parsed(printed(*element));
    EXPECT_TRUE(param.readXML(document->RootElement()));
    EXPECT_EQ(param.getInt(), 3) << "the printed element did not read back";
    std::unique_ptr<TiXmlElement> empty(data.createXML());
    EXPECT_EQ(printed(*empty), "<EmptyValueData />\n");
    EXPECT_TRUE(data.readXML(empty.get()));
}

// Param::readXML on single elements parsed from text: what it answers, the value and name it
// leaves, and how often its listener hears of it.
struct ReadCase {
    const char* label;
    Kind kind;
    std::string xml;
    bool answer;
    // As paramtest::describe() words it, so a row that sets nothing repeats the starting value the
    // test gives that kind.
    std::string valueAfter;
    const char* nameAfter;
    // Counts sets, not differences: BoolWithoutText leaves false as false and still expects 1.
    int changes;
};

// Must stay above readCases, whose StringCutTo255 row is built from it: globals of one file are
// initialised in order of definition.
const std::string longText(300, 'z');

// Three outcomes are told apart. A matching type sets the value from as much of the text as
// converts, so 12abc gives 12 and abc gives 0. A known type that does not fit the parameter
// answers true and takes the new name but keeps the value: INT into a float leaves 0.25 under
// "renamed". An unknown or missing type answers false and changes nothing, the name included. Two
// rows stand apart: a DOUBLE without text keeps 0.25 where a BOOL without text is set to false,
// and an EVENT entry is accepted but its value ignored.
const ReadCase readCases[] = {
    {"FloatSixDigits", Kind::Float, R"(<var type="FLOAT" name="p">0.333333</var>)", true, "0.333333", "p", 1},
    {"FloatNotANumber", Kind::Float, R"(<var type="FLOAT" name="p">abc</var>)", true, "0", "p", 1},
    {"FloatLeadingNumber", Kind::Float, R"(<var type="FLOAT" name="p">12abc</var>)", true, "12", "p", 1},
    {"FloatArrayFirstElement", Kind::FloatArray, R"(<var type="FLOAT" name="p">4</var>)", true, "4", "p", 1},
    {"BoolFiveIsTrue", Kind::Bool, R"(<var type="BOOL" name="p">5</var>)", true, "true", "p", 1},
    {"BoolWithoutText", Kind::Bool, R"(<var type="BOOL" name="p"/>)", true, "false", "p", 1},
    {"BoolIntoEvent", Kind::Event, R"(<var type="BOOL" name="p">1</var>)", true, "true", "p", 1},
    {"StringEmpty", Kind::String, R"(<var type="STRING" name="p"></var>)", true, "", "p", 1},
    {"StringSelfClosing", Kind::String, R"(<var type="STRING" name="p" />)", true, "", "p", 1},
    {"StringEscaped", Kind::String, R"(<var type="STRING" name="p">a&lt;b &amp; &quot;c&quot;</var>)", true,
     "a<b & \"c\"", "p", 1},
    {"StringCutTo255", Kind::String, "<var type=\"STRING\" name=\"p\">" + longText + "</var>", true,
     std::string(255, 'z'), "p", 1},
    {"SelectionUnchecked", Kind::Selection, R"(<var type="SELECTION" name="p">7</var>)", true, "7", "p", 1},
    {"IntLeadingBlanks", Kind::Int, R"(<var type="INT" name="p">  -12</var>)", true, "-12", "p", 1},
    {"IntNestedJunk", Kind::Int, R"(<var type="INT" name="p"><junk a="1"><deeper/></junk>9</var>)", true,
     "0", "p", 1},
    {"IntoOtherTypeTakesNameOnly", Kind::Float, R"(<var type="INT" name="renamed">5</var>)", true, "0.25",
     "renamed", 0},
    {"DoubleRead", Kind::Double, R"(<var type="DOUBLE" name="p">0.5</var>)", true, "0.5", "p", 1},
    {"DoubleTypeOnlyKeepsTheValue", Kind::Double, R"(<var type="DOUBLE" name="p"/>)", true, "0.25", "p", 0},
    {"EventIsNotRead", Kind::Event, R"(<var type="EVENT" name="p">1</var>)", true, "false", "p", 0},
    {"NoNameKeepsOwnName", Kind::Int, R"(<var type="INT">4</var>)", true, "4", "p", 1},
    {"UnknownRefused", Kind::Int, R"(<var type="UNKNOWN" name="renamed">4</var>)", false, "1", "p", 0},
    {"MissingTypeRefused", Kind::Int, R"(<var name="renamed">4</var>)", false, "1", "p", 0},
    {"LowerCaseTypeRefused", Kind::Int, R"(<var type="int" name="renamed">4</var>)", false, "1", "p", 0},
    {"ForeignTypeRefused", Kind::Int, R"(<var type="COLOR" name="renamed">4</var>)", false, "1", "p", 0},
};

class ReadElement : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadElement, SetsThroughTheSettersOnly) {
    const ReadCase& c = GetParam();
    Variables v;
    // These starting values differ from what the rows read into the same kinds, so 0.25 or 1
    // afterwards means that no setter ran.
    v.scalar = 0.25f;
    v.array[0] = 0.25f;
    v.real = 0.25;
    std::strcpy(v.text, "before");
    v.integer = 1;
    // Declared before the parameter so that it outlives it: listeners have a callback for a
    // parameter's destruction too.
    RecordingListener listener;
    QV::Param param;
    paramtest::initKind(param, c.kind, v, "p");
    param.addListener(&listener);
    auto document = parsed(c.xml);

    EXPECT_EQ(param.readXML(document->RootElement()), c.answer);
    EXPECT_EQ(paramtest::describe(param), c.valueAfter);
    EXPECT_EQ(param.name, c.nameAfter);
    EXPECT_EQ(listener.changes, c.changes) << "listeners were told a wrong number of times";
}

INSTANTIATE_TEST_SUITE_P(UserFileEntries, ReadElement, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(ParamXml, NullElementIsRefused) {
    QV::Param param;
    param.initInt("count", nullptr);
    QV::ParamList list;
    EXPECT_FALSE(param.readXML(nullptr));
    EXPECT_FALSE(list.readXML(nullptr));
}

// The second read brings the same 3, yet is reported again: listeners hear of every set, not only
// of changed values. The third notice comes from reading the parent element through the list.
TEST(ParamXml, ReadingTheSameElementTwiceNotifiesTwice) {
    RecordingListener listener;
    QV::ParamList list;
    list.addInt("count", nullptr);
    list.addListener(&listener);
    auto document = parsed(R"(<Params><var type="INT" name="count">3</var></Params>)");
    TiXmlElement* var = document->RootElement()->FirstChildElement();
    list.find("count")->readXML(var);
    list.find("count")->readXML(var);
    EXPECT_EQ(listener.changes, 2);
    EXPECT_TRUE(list.readXML(document->RootElement()));
    EXPECT_EQ(listener.changes, 3);
}

// The list a hand-edited file is read into; every parameter starts away from what the file holds.
struct HandEditedList {
    // The list keeps pointers to these members, so an object of this type must not be copied or
    // moved after construction.
    float speed = 1.0f, rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    int count = 3;
    char label[256] = "keep";
    char title[256] = "old title";
    bool enabled = true, shake = false;
    double gain = 0.5;
    std::map<std::string, RecordingListener> listeners;  // outlives the list, which tells them
    QV::ParamList list;

    HandEditedList() {
        list.addFloat("speed", &speed, 0, 10);
        list.addInt("count", &count);
        list.addString("label", label);
        list.addBool("enabled", &enabled);
        list.addString("title", title);
        list.addDouble("gain", &gain, 0, 1);
        list.addEvent("shake", &shake);
        list.addColor("tint", rgba);
        // std::map nodes stay in place as others are added, so the listener addresses handed out
        // here remain valid.
        for (QV::Param* param : list.orderedParams)
            param->addListener(&listeners[param->name]);
    }
    // Has an entry for each parameter, those never told included, so a comparison with the full
    // map also catches a notice nobody expected.
    std::map<std::string, int> changes() {
        std::map<std::string, int> counts;
        for (auto& [name, listener] : listeners)
            counts[name] = listener.changes;
        return counts;
    }
};

// Reads a file with a mix of usable and unusable entries and checks that only the values move: the
// list must keep the same Param objects in the same order under the same names.
TEST(ParamXml, HandEditedFileSetsOnlyReadableEntriesAndKeepsTheListsShape) {
    TiXmlDocument document(PARAMS_FIXTURE_DIR "/unreadable_entries.xml");
    ASSERT_TRUE(document.LoadFile()) << document.ErrorDesc();
    HandEditedList owner;
    const std::vector<QV::Param*> shape = owner.list.orderedParams;

    EXPECT_TRUE(owner.list.readXML(document.RootElement()));

    EXPECT_EQ(owner.list.orderedParams, shape) << "reading added, removed or moved parameters";
    EXPECT_EQ(owner.list.nameIndex.size(), shape.size());
    for (const QV::Param* param : shape)
        EXPECT_EQ(owner.list.find(param->name.c_str()), param) << param->name << " was renamed";
    EXPECT_EQ(owner.speed, 2.5f);
    EXPECT_EQ(owner.count, 12) << "only the entry under another element name is readable";
    EXPECT_STREQ(owner.label, "keep") << "an INT entry reached a string";
    EXPECT_FALSE(owner.enabled) << "non-numeric text should read as false";
    EXPECT_STREQ(owner.title, "") << "an entry whose first child is an element has no text";
    EXPECT_EQ(owner.gain, 0.125);
    EXPECT_FALSE(owner.shake);
    EXPECT_EQ(owner.rgba[0], 0.1f);
    EXPECT_EQ(owner.changes(), (std::map<std::string, int>{{"count", 1}, {"enabled", 1}, {"gain", 1}, {"label", 0},
                                                           {"shake", 0}, {"speed", 1}, {"tint", 0}, {"title", 1}}))
        << "listeners must hear once per value set and never otherwise";
}

// The text ends within an attribute name of the second entry. TinyXML reports the error but keeps
// the finished part, and readXML() answers true for that tree all the same: count goes from 3 to 5
// and the strings stay.
TEST(ParamXml, FileCutOffInsideATagSetsOnlyTheEntriesBeforeIt) {
    // Parsed directly, since parsed() would record the wanted error as a failure.
    TiXmlDocument document;
    document.Parse(R"(<Params><var type="INT" name="count">5</var><var type="STRING" na)");
    ASSERT_TRUE(document.Error()) << "the truncated document parsed";
    ASSERT_NE(document.RootElement(), nullptr) << "TinyXML no longer keeps the part it parsed";
    HandEditedList owner;
    const std::vector<QV::Param*> shape = owner.list.orderedParams;

    EXPECT_TRUE(owner.list.readXML(document.RootElement()));
    EXPECT_EQ(owner.list.orderedParams, shape);
    EXPECT_EQ(owner.count, 5);
    EXPECT_STREQ(owner.label, "keep");
    EXPECT_STREQ(owner.title, "old title");
}

// A list holding every readable type, written, turned into text (or a file) and read into a list
// of the same names holding other values.
struct Settings {
    float speed = 0, levels[3] = {}, rgba[4] = {};
    double gain = 0;
    bool enabled = false, shake = false;
    char label[256] = {}, longLabel[256] = {}, emptyLabel[256] = {};
    int mode = 0, count = 0;
    QV::ParamList list;

    Settings() {
        list.addFloat("speed", &speed, -100, 100);
        list.addFloat("tiny", nullptr, 0, 1);
        list.addFloatArray("levels", levels, 3, 0, 10);
        list.addDouble("gain", &gain, 0, 1);
        list.addBool("enabled", &enabled);
        list.addEvent("shake", &shake);
        list.addString("label", label);
        list.addString("long label", longLabel);
        // Characters that need escaping in an attribute: the entry is found again only if its name
        // survives writing and parsing.
        list.addString("empty & <odd> \"name\"", emptyLabel);
        list.addSelection("mode", paramtest::selectionOptions, &mode, 3);
        list.addInt("count", &count);
        list.addColor("tint", rgba);
    }
};

enum class Transport { PrintedText, SavedFile };

// Takes the element through a whole document and back, either as a string in memory or as a file
// read by QV::loadXmlFile(). Failures are recorded without stopping, so the file is still removed
// after a failed load, and the caller has to check for a missing root.
std::unique_ptr<TiXmlDocument> carry(const TiXmlElement& element, Transport transport) {
    TiXmlDocument written;
    // LinkEndChild() takes ownership of the new node, while InsertEndChild() clones, so the
    // caller's element stays its own.
    written.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    written.InsertEndChild(element);
    if (transport == Transport::PrintedText)
        return parsed(printed(written));
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("params-roundtrip-" + std::to_string(getpid()) + ".xml")).string();
    EXPECT_TRUE(written.SaveFile(path.c_str())) << "could not save " << path;
    auto loaded = std::make_unique<TiXmlDocument>();
    EXPECT_TRUE(QV::loadXmlFile(*loaded, path.c_str())) << loaded->ErrorDesc();
    std::remove(path.c_str());
    return loaded;
}

class RoundTrip : public testing::TestWithParam<Transport> {};

TEST_P(RoundTrip, RestoresEveryReadableValue) {
    Settings saved;
    // Lies outside speed's range of -100 to 100, and has to come back unclamped.
    saved.speed = -1234.5f;
    saved.list.find("tiny")->setFloat(3e-05f, 0);
    saved.levels[0] = 0.25f;
    saved.levels[1] = 4.0f;
    saved.gain = 0.125;
    saved.enabled = true;
    saved.shake = true;
    std::strcpy(saved.label, "<b>Tom & \"Jerry\"</b> 'quoted'\ttab");
    // With the zero left by the initialiser this fills all 256 bytes, the longest text the buffer
    // holds.
    std::memset(saved.longLabel, 'L', 255);
    saved.mode = 2;
    saved.count = -7;
    saved.rgba[0] = 0.5f;
    std::unique_ptr<TiXmlElement> element(saved.list.createXML());

    auto document = carry(*element, GetParam());
    ASSERT_NE(document->RootElement(), nullptr);
    Settings restored;
    // The saved text is empty, so reading has to clear this one rather than skip the entry.
    std::strcpy(restored.emptyLabel, "to be emptied");
    // Only levels[0] is written. The saved 4 must not arrive, nor may the 9 be reset to 0.
    restored.levels[1] = 9.0f;
    ASSERT_TRUE(restored.list.readXML(document->RootElement()));

    EXPECT_EQ(restored.speed, -1234.5f);
    EXPECT_EQ(restored.list.find("tiny")->getFloat(), 3e-05f);
    EXPECT_EQ(restored.levels[0], 0.25f);
    EXPECT_EQ(restored.levels[1], 9.0f) << "a float array carries its first element only";
    EXPECT_TRUE(restored.enabled);
    EXPECT_STREQ(restored.label, saved.label);
    EXPECT_STREQ(restored.longLabel, saved.longLabel);
    EXPECT_STREQ(restored.emptyLabel, "");
    EXPECT_EQ(restored.mode, 2);
    EXPECT_EQ(restored.count, -7);
    EXPECT_EQ(restored.gain, 0.125);
    EXPECT_FALSE(restored.shake) << "events are never read";
    EXPECT_EQ(restored.rgba[0], 0.0f) << "colours are never written";
}

// Element text loses its outer and repeated white space when TinyXML reads it; strings come back
// from their "value" attribute as they were.
TEST_P(RoundTrip, RestoresStringsExactly) {
    // Carriage returns are the hardest of these: XML readers turn a bare one, or one before a line
    // feed, into a line feed, so it has to travel in an escaped form to come back.
    for (const char* text : {"  two  spaces ", " ", "line\nbreak\n", "\ttab\r\nand carriage return\r", "a \n\n b"}) {
        Settings saved;
        std::strcpy(saved.label, text);
        std::unique_ptr<TiXmlElement> element(saved.list.createXML());
        auto document = carry(*element, GetParam());
        ASSERT_NE(document->RootElement(), nullptr);
        Settings restored;
        restored.list.readXML(document->RootElement());
        EXPECT_STREQ(restored.label, text) << "the saved text came back changed";
    }
}

// Floats and doubles come back to the bit, from the extremes of their ranges to their smallest
// steps; a float array's first element as a float.
TEST_P(RoundTrip, RestoresFloatsAndDoublesExactly) {
    // The last literal but one is no float: 16777217 is 2^24 + 1 and becomes 16777216, just as
    // 9007199254740993, 2^53 + 1, becomes 9007199254740992 among the doubles. The last of each
    // table is infinity.
    const float floats[] = {1.0f / 3.0f, 0.1f, -1234.567f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f,
                            16777217.0f, HUGE_VALF};
    const double doubles[] = {1.0 / 3.0, 0.1, -1234.567890123, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -0.0,
                              9007199254740993.0, HUGE_VAL};
    // One index serves both tables, so they must keep the same length.
    for (size_t i = 0; i < std::size(floats); ++i) {
        Settings saved;
        saved.speed = floats[i];
        saved.levels[0] = floats[i];
        // gain is declared for 0 to 1, yet values such as DBL_MAX must pass through unclamped.
        saved.gain = doubles[i];
        std::unique_ptr<TiXmlElement> element(saved.list.createXML());
        auto document = carry(*element, GetParam());
        ASSERT_NE(document->RootElement(), nullptr);
        Settings restored;
        restored.list.readXML(document->RootElement());
        // Bytes are compared because == takes -0.0 and 0.0 for equal, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&restored.speed, &floats[i], sizeof(float)), 0)
            << "the float " << floats[i] << " came back as " << restored.speed;
        EXPECT_EQ(std::memcmp(&restored.levels[0], &floats[i], sizeof(float)), 0)
            << "the float array's " << floats[i] << " came back as " << restored.levels[0];
        EXPECT_EQ(std::memcmp(&restored.gain, &doubles[i], sizeof(double)), 0)
            << "the double " << doubles[i] << " came back as " << restored.gain;
    }
}

INSTANTIATE_TEST_SUITE_P(ThroughTinyXml, RoundTrip, testing::Values(Transport::PrintedText, Transport::SavedFile),
                         [](const testing::TestParamInfo<Transport>& info) {
                             return std::string(info.param == Transport::PrintedText ? "PrintedText"
                                                                                      : "SavedFile");
                         });

// Files written before strings had a "value" attribute read their text as TinyXML gives it.
TEST(ParamXml, StringWithoutValueAttributeReadsItsText) {
    // The blanks at both ends go and the three between the words become one.
    auto document = parsed("<Params><var type=\"STRING\" name=\"label\">  old   label </var></Params>");
    Settings restored;
    restored.list.readXML(document->RootElement());
    EXPECT_STREQ(restored.label, "old label");
}

// Texts in UTF-8 (by their byte-order mark or declaration) that end inside a sequence, which
// TinyXML reads whole: they are broken documents, reported as such, and nothing is read past
// the text (which shows under AddressSanitizer only with TinyXML instrumented: the fuzzing build).
TEST(ParamXml, TextEndingInsideUtf8SequenceIsABrokenDocument) {
    // Each text stops right after a lead byte that announces more: F0 and F4 open four-byte
    // sequences, E2 a three-byte one and C3 a two-byte one. They break off in element text (first
    // and last) and in attribute values (the middle two).
    for (const char* text : {"\xEF\xBB\xBF<Params><var type=\"STRING\" name=\"a\">x\xF0",
                             "<?xml version=\"1.0\"?><Params><var name=\"\xE2", "<?xml version=\"1.0\"?><a b='\xF4",
                             "\xEF\xBB\xBF<a>\xC3"}) {
        TiXmlDocument document;
        EXPECT_FALSE(QV::parseXml(document, text)) << "parsed: " << text;
        EXPECT_TRUE(document.Error());
    }
}

// A folder needs care of its own: on Linux fopen() can open one for reading and only the read
// fails, so a successful open proves nothing.
TEST(ParamXml, MissingFileDoesNotLoad) {
    TiXmlDocument document;
    EXPECT_FALSE(QV::loadXmlFile(document, "/nonexistent/params.xml"));
    EXPECT_FALSE(QV::loadXmlFile(document, nullptr));
    EXPECT_FALSE(QV::loadXmlFile(document, "/tmp")) << "a folder is no document";
}

}  // namespace
