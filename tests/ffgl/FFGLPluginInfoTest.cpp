// The plug-in description: how names and IDs fill their fixed fields, the private copies of
// the texts, and the extended data rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ffgl/FFGLPluginInfo.h"

namespace {

// The tests need only its address, which GetFactory must hand back.
FFResult noFactory(CFreeFrameGLPlugin**) {
    return FF_FAIL;
}

struct FieldRow {
    const char* text;
    size_t size;
    // A std::string rather than a C string, because the expected bytes may include zeros.
    std::string field;  // the whole field afterwards, of a field that was zero
};

std::ostream& operator<<(std::ostream& out, const FieldRow& row) {
    return out << '"' << row.text << "\" into " << row.size << " bytes";
}

class NameField : public ::testing::TestWithParam<FieldRow> {};

TEST_P(NameField, IsCopiedUpToItsTerminatorAndTheFieldSize) {
    const FieldRow& row = GetParam();
    // Zeroed first, so the bytes after a short name are expected to be zero whether ffCopyName
    // writes them or leaves them alone.
    char field[16] = {};
    ffCopyName(field, row.text, row.size);
    // Built from pointer and size, since a name that fills the field, such as "Sixteen chars ok",
    // leaves no terminator to stop at.
    EXPECT_EQ(std::string(field, row.size), row.field);
}

// The lengths fall on both sides of the field size: "V178" fills 4 bytes exactly, "V1789" loses
// its 9 and "AB" leaves two zeros. Literals with embedded zeros pass their length, as the string
// would otherwise end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Fields, NameField,
    ::testing::Values(FieldRow{"Frostmirth", 16, std::string("Frostmirth\0\0\0\0\0\0", 16)},
                      FieldRow{"Sixteen chars ok", 16, "Sixteen chars ok"},
                      FieldRow{"A name longer than sixteen", 16, "A name longer th"},
                      FieldRow{"V178", 4, "V178"}, FieldRow{"V1789", 4, "V178"},
                      FieldRow{"AB", 4, std::string("AB\0\0", 4)}, FieldRow{"", 4, std::string(4, '\0')}));

TEST(FFGLPluginInfo, DescribesThePluginWithPrivateCopiesOfItsTexts) {
    // Arrays instead of literals, so that the caller's texts can be changed after construction.
    char description[] = "Frostmirth";
    char about[] = "about text";
    int block = 0;
    CFFGLPluginInfo info(noFactory, "V178", "Frostmirth", 1, 500, 1, 0, FF_EFFECT, description, about,
                         sizeof block, &block);
    EXPECT_EQ(g_CurrPluginInfo, &info) << "construction makes it the module's description";
    EXPECT_EQ(info.GetFactory(), &noFactory);
    const PluginInfoStruct* record = info.GetPluginInfo();
    EXPECT_EQ(record->APIMajorVersion, 1u);
    EXPECT_EQ(record->APIMinorVersion, 500u);
    EXPECT_EQ(std::string(record->PluginName, 16), std::string("Frostmirth\0\0\0\0\0\0", 16));
    EXPECT_EQ(std::string(record->PluginUniqueID, 4), "V178");
    EXPECT_EQ(record->PluginType, FF_EFFECT);
    const PluginExtendedInfoStruct* extended = info.GetPluginExtendedInfo();
    EXPECT_EQ(extended->PluginMajorVersion, 1u);
    EXPECT_EQ(extended->PluginMinorVersion, 0u);
    // Had the record kept the caller's pointers, it would now read "Xrostmirth" and "Xbout text".
    description[0] = about[0] = 'X';
    EXPECT_STREQ(extended->Description, "Frostmirth") << "the description is not a copy";
    EXPECT_STREQ(extended->About, "about text") << "the about text is not a copy";
    EXPECT_EQ(extended->FreeFrameExtendedDataSize, sizeof block);
    EXPECT_EQ(extended->FreeFrameExtendedDataBlock, &block);
}

// The inner scope ends the description's life before the last check, which is about what its
// destructor leaves in g_CurrPluginInfo.
TEST(FFGLPluginInfo, WithoutAnExtendedDataBlockTheSizeIsZero) {
    {
        // A size of 12 is passed but the block argument is left out, so the size must come back as
        // 0. The null about text must stay null.
        CFFGLPluginInfo info(noFactory, "V178", "Frostmirth", 1, 500, 1, 0, FF_EFFECT, "d", nullptr, 12);
        EXPECT_EQ(info.GetPluginExtendedInfo()->FreeFrameExtendedDataSize, 0u);
        EXPECT_EQ(info.GetPluginExtendedInfo()->FreeFrameExtendedDataBlock, nullptr);
        EXPECT_EQ(info.GetPluginExtendedInfo()->About, nullptr);
    }
    EXPECT_EQ(g_CurrPluginInfo, nullptr) << "a destroyed description is still the module's";
}

}  // namespace
