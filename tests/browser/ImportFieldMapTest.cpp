// The pairs of the Map Import Fields dialog.
#include "browser/io/ImportFieldMap.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each entry holds a field number, a name and a column, where column 0 means none. SetMapping and
// ItemText take the entry's place (0 to 2), while Mapping gives the field numbers 1, 2 and 11.
ImportFieldMap ThreeFields()
{
    return ImportFieldMap({{1, "Last Name", 0}, {2, "City", 0}, {11, "Notes", 0}});
}

TEST(ImportFieldMap, HeaderColumnsAndItemTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte order mark is dropped, the empty second name becomes "Blank", and the quoted third
    // name runs over the line break. The header thus has three columns on two lines.
    file.write("\xEF\xBB\xBFName,,\"Notes,\nmore\"\r\nx,y,z\r\n");
    file.close();
    ImportFieldMap map = ThreeFields();
    ASSERT_EQ(map.ReadHeader(path, {}), ImportFieldMap::LoadResult::Ok);
    EXPECT_EQ(map.Columns(), (std::vector<QString>{"Name", "Blank", "Notes,\nmore"}));
    EXPECT_FALSE(map.HasMappedField());
    EXPECT_EQ(map.ItemText(0), "Last Name\t (No Matching Field)");
    // Place 0 is field 1, so this pair comes back from Mapping as {1, 1}.
    map.SetMapping(0, 1);
    map.SetMapping(1, 1);  // one column into two fields
    map.SetMapping(2, 9);  // no such column: none
    EXPECT_TRUE(map.HasMappedField());
    EXPECT_EQ(map.ItemText(0), "Last Name\t <-- Name");
    EXPECT_EQ(map.ItemText(2), "Notes\t (No Matching Field)");
    EXPECT_EQ(map.Mapping(), (std::vector<ImportFilter::Mapping>{{1, 1}, {2, 1}}));
    // Column 0 takes the pair away again, and Mapping leaves the field out.
    map.SetMapping(0, 0);
    EXPECT_EQ(map.Mapping(), (std::vector<ImportFilter::Mapping>{{2, 1}}));

    EXPECT_EQ(map.ReadHeader(dir.filePath("missing.csv"), {}), ImportFieldMap::LoadResult::CannotOpen);
    // A file that opens but holds no header gives Unreadable, not CannotOpen.
    QFile empty(dir.filePath("empty.csv"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(map.ReadHeader(empty.fileName(), {}), ImportFieldMap::LoadResult::Unreadable);
}

TEST(ImportFieldMap, FiltersAreCheckedAgainstTheView)
{
    ImportFilter filter;
    filter.columns = {"A", "B"};
    filter.mapping = {{2, 2}};
    ImportFieldMap map = ThreeFields();
    map.SetMapping(0, 0);
    ASSERT_TRUE(map.ApplyFilter(filter));  // fewer entries: the rest stay as they are
    EXPECT_EQ(map.Mapping(), (std::vector<ImportFilter::Mapping>{{2, 2}}));
    // Unlike Mapping, the filter also lists the fields without a column, with column 0.
    EXPECT_EQ(map.ToFilter("App", "d", 6).mapping,
              (std::vector<ImportFilter::Mapping>{{1, 0}, {2, 2}, {11, 0}}));

    ImportFilter tooMany = filter;
    // Four pairs are more than the three fields of the map. The other filter names field 5, which
    // the map does not have.
    tooMany.mapping = {{1, 1}, {2, 2}, {11, 1}, {12, 1}};
    ImportFilter foreignField = filter;
    foreignField.mapping = {{5, 1}};
    for (const ImportFilter& bad : {tooMany, foreignField}) {
        ImportFieldMap untouched = ThreeFields();
        EXPECT_FALSE(untouched.ApplyFilter(bad));
        EXPECT_TRUE(untouched.Columns().empty());
        EXPECT_FALSE(untouched.HasMappedField());
    }
}

} // namespace
