// The program file's version record and icon group, as the Windows resource compiler builds
// them from quillmor.rc: the compiled resource file is read back and every field compared.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QTest>
#include <QtEndian>

#include <optional>
#include <utility>

#include "bytes.h"

namespace {

// Numeric resource types, compared against Resource::type by find.
constexpr quint16 kTypeIcon = 3;
constexpr quint16 kTypeGroupIcon = 14;
constexpr quint16 kTypeVersion = 16;

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
qsizetype align4(qsizetype n) { return (n + 3) & ~qsizetype(3); }

// One resource of a compiled resource file, named by number (all of ours are).
struct Resource {
    quint16 type = 0;
    quint16 name = 0;
    quint16 language = 0;
    // The resource's data alone, without its header, copied out of the file.
    QByteArray data;
};

// A resource file is a run of entries: data size, header size, type, name, then flags,
// language and versions, the data following the header at a 32-bit boundary.
std::optional<QList<Resource>> readResources(const Bytes& file) {
    QList<Resource> resources;
    qsizetype offset = 0;
    // Walks the entries one after another. An entry whose header fields or data do not fit in the
    // file fails the whole read, so resources_ is never partly filled.
    while (offset < file.size()) {
        const auto dataSize = file.at<quint32>(offset);
        const auto headerSize = file.at<quint32>(offset + 4);
        const auto typeMark = file.at<quint16>(offset + 8);
        const auto type = file.at<quint16>(offset + 10);
        const auto nameMark = file.at<quint16>(offset + 12);
        const auto name = file.at<quint16>(offset + 14);
        const auto language = file.at<quint16>(offset + 22);
        // Both type and name must be numbers, each with 0xFFFF before it. Only then does the
        // language sit at byte 22 of the header, so any other mark fails the read.
        if (!dataSize || !headerSize || !typeMark || !type || !nameMark || !name || !language ||
            *typeMark != 0xFFFF || *nameMark != 0xFFFF ||
            offset + qsizetype(*headerSize) + qsizetype(*dataSize) > file.size()) {
            return std::nullopt;
        }
        // Entries with no data are passed over and never reach the list.
        if (*dataSize > 0) {
            resources.append(
                Resource{*type, *name, *language, file.mid(offset + *headerSize, *dataSize)});
        }
        // The next entry starts at the next 4-byte boundary. An entry at 0 with a 32-byte header
        // and 13 bytes of data leads to 48.
        offset = align4(offset + *headerSize + *dataSize);
    }
    return resources;
}

// A node of the version record: length, value length, value kind (1 for text), key,
// value, children, each part at a 32-bit boundary.
struct VersionNode {
    QString key;
    bool isText = false;
    QByteArray value;  // binary value, or the text's UTF-16 bytes
    QList<VersionNode> children;

    // Returns the first child with exactly this key, case included, or null when none matches. The
    // pointer stays valid only while children is not changed.
    const VersionNode* child(const QString& name) const {
        for (const VersionNode& c : children) {
            if (c.key == name) {
                return &c;
            }
        }
        return nullptr;
    }
    // Decodes the value as UTF-16 units taken two bytes at a time. It stops at the first zero unit
    // or at the end; an odd trailing byte is ignored.
    QString text() const {
        QString s;
        for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
            const auto unit = qFromLittleEndian<quint16>(value.constData() + i);
            if (unit == 0) {
                break;
            }
            s.append(QChar(unit));
        }
        return s;
    }
};

// Parses the node at offset and then its children, recursing until the node's own length is used
// up. Any part that does not fit fails the whole node.
std::optional<VersionNode> readVersionNode(const Bytes& data, qsizetype offset) {
    const auto length = data.at<quint16>(offset);
    const auto valueLength = data.at<quint16>(offset + 2);
    const auto kind = data.at<quint16>(offset + 4);
    // A length under 6 cannot hold the three header words, and a length reaching past the data
    // fails.
    if (!length || !valueLength || !kind || *length < 6 || offset + *length > data.size()) {
        return std::nullopt;
    }
    VersionNode node;
    node.isText = *kind == 1;
    qsizetype cursor = 0;
    // text fills cursor, which the lines below use as the position just after the key.
    const std::optional<QString> key = data.text(offset + 6, cursor);
    if (!key) {
        return std::nullopt;
    }
    node.key = *key;
    // The value starts at the next 4-byte boundary after the key.
    cursor = align4(cursor);
    // A text's value length counts UTF-16 units, a binary value's counts bytes.
    const qsizetype valueBytes = node.isText ? 2 * qsizetype(*valueLength) : *valueLength;
    const qsizetype end = offset + *length;
    // The value must end within the node.
    if (cursor + valueBytes > end) {
        return std::nullopt;
    }
    node.value = data.mid(cursor, valueBytes);
    cursor = align4(cursor + valueBytes);
    // Every byte left up to end belongs to children, and a child that fails to parse fails its
    // parent.
    while (cursor < end) {
        std::optional<VersionNode> child = readVersionNode(data, cursor);
        if (!child) {
            return std::nullopt;
        }
        // VersionNode keeps no length, so the child's length is read again at its start. It is
        // present there because the child just parsed from that offset. Rounded up to 4, it gives
        // where the next child begins.
        const auto childLength = data.at<quint16>(cursor);
        node.children.append(std::move(*child));
        cursor = align4(cursor + *childLength);
    }
    return node;
}

// Returns the index-th 32-bit word of bytes, read little-endian, with no bounds check. index must
// stay below size / 4, which is 13 for the 52-byte fixed block.
quint32 dword(const QByteArray& bytes, qsizetype index) {
    return qFromLittleEndian<quint32>(bytes.constData() + 4 * index);
}

}  // namespace

class VersionRecordTest : public QObject {
    Q_OBJECT

private slots:
    // Fills resources_ and root_ once for every test. A failure here stops the run before any test
    // reads them.
    void initTestCase() {
        QFile file(QStringLiteral(QUILLMOR_RES_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QList<Resource>> resources = readResources(Bytes(file.readAll()));
        QVERIFY2(resources, "malformed resource file");
        resources_ = *resources;

        const Resource* version = find(kTypeVersion, 1);
        QVERIFY2(version, "no version record");
        // The same 0x0409 recurs as the Translation language and as the first half of the 040904B0
        // table name.
        QCOMPARE(version->language, quint16(0x0409));
        const std::optional<VersionNode> root = readVersionNode(Bytes(version->data), 0);
        QVERIFY2(root, "malformed version record");
        root_ = *root;
    }

    void fixedInformation() {
        QCOMPARE(root_.key, QStringLiteral("VS_VERSION_INFO"));
        QVERIFY(!root_.isText);
        const QByteArray& fixed = root_.value;
        // 52 bytes make 13 words. Words 2 to 5 hold the versions, which matchesTheProjectVersion
        // checks; words 11 and 12 are not compared.
        QCOMPARE(fixed.size(), 52);
        QCOMPARE(dword(fixed, 0), 0xFEEF04BDU);  // signature
        QCOMPARE(dword(fixed, 1), 0x00010000U);  // structure version
        QCOMPARE(dword(fixed, 6), 0U);           // flags mask
        QCOMPARE(dword(fixed, 7), 0U);           // flags
        QCOMPARE(dword(fixed, 8), 0x4U);         // 32-bit Windows
        QCOMPARE(dword(fixed, 9), 0x1U);         // application
        QCOMPARE(dword(fixed, 10), 0U);          // subtype
    }

    // The file and product versions are the project's: the four numbers, two to a field, and
    // the texts major.minor with the minor in two digits, as in "1.00".
    void matchesTheProjectVersion_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");

        QTest::newRow("file version") << 2 << QStringLiteral("FileVersion");
        QTest::newRow("product version") << 4 << QStringLiteral("ProductVersion");
    }

    void matchesTheProjectVersion() {
        QFETCH(int, field);
        QFETCH(QString, text);
        const QByteArray& fixed = root_.value;
        // Major goes in the high half of the first word and minor in the low half; patch and tweak
        // share the next word. Version 1.00 gives 0x00010000 and the text "1.00".
        QCOMPARE(dword(fixed, field) >> 16, quint32(QUILLMOR_VERSION_MAJOR));
        QCOMPARE(dword(fixed, field) & 0xFFFF, quint32(QUILLMOR_VERSION_MINOR));
        QCOMPARE(dword(fixed, field + 1) >> 16, quint32(QUILLMOR_VERSION_PATCH));
        QCOMPARE(dword(fixed, field + 1) & 0xFFFF, quint32(QUILLMOR_VERSION_TWEAK));
        // A missing key yields an empty string, so a record without this text fails the
        // comparison.
        QCOMPARE(stringTable().value(text),
                 QStringLiteral("%1.%2")
                     .arg(QUILLMOR_VERSION_MAJOR)
                     .arg(QUILLMOR_VERSION_MINOR, 2, 10, QLatin1Char('0')));
    }

    void strings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("CompanyName")
            << QStringLiteral("CompanyName") << QStringLiteral("For Brenholt");
        QTest::newRow("ProductName") << QStringLiteral("ProductName") << QStringLiteral("Quillmor");
        QTest::newRow("InternalName")
            << QStringLiteral("InternalName") << QStringLiteral("Quillmor");
        QTest::newRow("OriginalFilename")
            << QStringLiteral("OriginalFilename") << QStringLiteral("Quillmor.exe");
    }

    void strings() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QHash<QString, QString> table = stringTable();
        // Checked first, so that a missing key names itself in the failure rather than showing as
        // an empty value.
        QVERIFY2(table.contains(key), qPrintable(key));
        QCOMPARE(table.value(key), value);
    }

    // Exactly the six texts (the two versions and these four): nothing left over from a
    // template.
    void noOtherStrings() {
        const VersionNode* files = root_.child(QStringLiteral("StringFileInfo"));
        QVERIFY(files);
        // One string table only. Its name is compared in upper case, so 040904b0 passes as well.
        QCOMPARE(files->children.size(), 1);
        QCOMPARE(files->children.front().key.toUpper(), QStringLiteral("040904B0"));
        // stringTable merges keys, so six means six distinct keys in the single table.
        QCOMPARE(stringTable().size(), 6);
    }

    void translation() {
        const VersionNode* vars = root_.child(QStringLiteral("VarFileInfo"));
        QVERIFY(vars);
        const VersionNode* translation = vars->child(QStringLiteral("Translation"));
        QVERIFY(translation);
        QCOMPARE(translation->value.size(), 4);
        // 0x0409 matches the record's language, and 1200 is 0x04B0, the second half of the table
        // name.
        QCOMPARE(qFromLittleEndian<quint16>(translation->value.constData()), quint16(0x0409));
        QCOMPARE(qFromLittleEndian<quint16>(translation->value.constData() + 2), quint16(1200));
    }

    // The icon group numbered 1 holds the two images of quillmor.ico, byte for byte, each
    // stored as an icon resource of its own: 30001 and 30002.
    void iconGroup_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("resource");

        QTest::newRow("16x16, 24 bits") << 0 << 16 << 0 << 24 << 30001;
        QTest::newRow("32x32, 16 colours") << 1 << 32 << 16 << 4 << 30002;
    }

    void iconGroup() {
        QFETCH(int, entry);
        QFETCH(int, side);
        QFETCH(int, colours);
        QFETCH(int, bits);
        QFETCH(int, resource);

        const Resource* group = find(kTypeGroupIcon, 1);
        QVERIFY2(group, "no icon group 1");
        const Bytes data(group->data);
        // The group header: type 1 and a count of 2, as in the icon file.
        QCOMPARE(data.at<quint16>(2), quint16(1));
        QCOMPARE(data.at<quint16>(4), quint16(2));
        // Group entries are 14 bytes where the icon file's are 16, because the file offset gives
        // way to a 2-byte resource number at byte 12. Entry 1 starts at 20.
        const qsizetype at = 6 + 14 * qsizetype(entry);
        QCOMPARE(data.at<quint8>(at), quint8(side));
        QCOMPARE(data.at<quint8>(at + 1), quint8(side));
        QCOMPARE(data.at<quint8>(at + 2), quint8(colours));
        QCOMPARE(data.at<quint16>(at + 4), quint16(1));
        QCOMPARE(data.at<quint16>(at + 6), quint16(bits));
        const auto size = data.at<quint32>(at + 8);
        QVERIFY(size);
        QCOMPARE(data.at<quint16>(at + 12), quint16(resource));

        const Resource* image = find(kTypeIcon, quint16(resource));
        QVERIFY2(image, "the group names a missing icon");
        // The size in the group entry must equal the icon resource's actual length.
        QCOMPARE(quint32(image->data.size()), *size);
        const Bytes header(image->data);
        QCOMPARE(header.at<qint32>(4), qint32(side));
        // As in the icon file, the stored height is twice the side.
        QCOMPARE(header.at<qint32>(8), qint32(2 * side));
        QCOMPARE(header.at<quint16>(14), quint16(bits));

        QFile icoFile(QStringLiteral(QUILLMOR_ICON_FILE));
        QVERIFY(icoFile.open(QIODevice::ReadOnly));
        const QByteArray ico = icoFile.readAll();
        // The same entry's offset in the icon file, at byte 12 of its 16-byte entry. The resource
        // must equal exactly size bytes from there.
        const auto offset = Bytes(ico).at<quint32>(6 + 16 * qsizetype(entry) + 12);
        QVERIFY(offset);
        QCOMPARE(image->data, ico.mid(*offset, *size));
    }

private:
    // Returns the first resource in file order with this type and number, in any language, or null
    // when none matches.
    const Resource* find(quint16 type, quint16 name) const {
        for (const Resource& r : resources_) {
            if (r.type == type && r.name == name) {
                return &r;
            }
        }
        return nullptr;
    }

    // Merges the entries of every table under StringFileInfo. A key repeated in a later table
    // overwrites the earlier one, and the result is empty without StringFileInfo.
    QHash<QString, QString> stringTable() const {
        QHash<QString, QString> table;
        if (const VersionNode* files = root_.child(QStringLiteral("StringFileInfo"))) {
            for (const VersionNode& language : files->children) {
                for (const VersionNode& entry : language.children) {
                    table.insert(entry.key, entry.text());
                }
            }
        }
        return table;
    }

    QList<Resource> resources_;
    // The parsed VS_VERSION_INFO node; the tests only read it.
    VersionNode root_;
};

// No application object is made: this test only reads files and builds no widgets or images.
QTEST_APPLESS_MAIN(VersionRecordTest)
#include "tst_version_record.moc"
