#include "store/memberstore.h"

#include "store/blockreader.h"
#include "store/conversions.h"
#include "store/feedback.h"
#include "store/fieldcodec.h"

#include <QtEndian>

namespace {
void setNameKey(MemberNameEntry& entry, const char* lastName)
{
    std::memcpy(entry.NameKey.data(), lastName, 5);
}
} // namespace

int MemberStore::open(const QString& path)
{
    m_codeIndex.clear();
    m_nameIndex.clear();
    m_indexedCount = 0;
    return m_file.open(path, MemberRecord::Length);
}

void MemberStore::close()
{
    m_file.close();
    m_codeIndex.clear();
    m_nameIndex.clear();
    m_indexedCount = 0;
}

bool MemberStore::read(int recordNumber, MemberRecord& out)
{
    QByteArray bytes;
    if (!m_file.read(recordNumber, bytes))
        return false;
    out = MemberRecord::decode(bytes);
    return true;
}

MemberRecord MemberStore::readOrBlank(int recordNumber)
{
    MemberRecord record = MemberRecord::blank();
    read(recordNumber, record);
    return record;
}

int MemberStore::write(int recordNumber, const MemberRecord& record)
{
    return m_file.write(recordNumber, record.encode());
}

int MemberStore::append(const MemberRecord& record, int* recordNumber)
{
    RecordFile::Lock guard(m_file);
    refresh();
    int number = 0;
    const int error = m_file.append(record.encode(), &number);
    if (error)
        return error;
    addToIndexes(number, record);
    if (recordNumber)
        *recordNumber = number;
    return error;
}

void MemberStore::indexRecords(int first, int last)
{
    m_codeIndex.reserve(last);
    m_nameIndex.reserve(last);
    forEachRecord(m_file, first, last, [this](int number, const char* bytes) {
        MemberCodeEntry code;
        code.RecordNumber = qint16(number);
        code.MemberCode = qFromLittleEndian<qint16>(bytes + MemberRecord::MemberCodeOffset);
        MemberNameEntry name;
        name.RecordNumber = qint16(number);
        setNameKey(name, bytes + MemberRecord::LastNameOffset);
        m_codeIndex.push_back(code);
        m_nameIndex.push_back(name);
        m_indexedCount = number;
        return true;
    });
}

void MemberStore::buildIndexes()
{
    m_codeIndex.clear();
    m_nameIndex.clear();
    m_indexedCount = 0;
    indexRecords(1, std::min(count(), RecordFile::MaxRecords));
    sortCodeIndex(m_codeIndex);
    sortNameIndex(m_nameIndex);
}

void MemberStore::addToIndexes(int recordNumber, const MemberRecord& record)
{
    MemberCodeEntry code{qint16(recordNumber), record.MemberCode};
    MemberNameEntry name;
    name.RecordNumber = qint16(recordNumber);
    setNameKey(name, record.nameKey().constData());
    m_codeIndex.push_back(code);
    m_nameIndex.push_back(name);
    m_indexedCount = std::max(m_indexedCount, recordNumber);
    sortCodeIndex(m_codeIndex);
    sortNameIndex(m_nameIndex);
}

void MemberStore::updateIndexes(int recordNumber, const MemberRecord& record)
{
    for (MemberCodeEntry& entry : m_codeIndex) {
        if (entry.RecordNumber == recordNumber)
            entry.MemberCode = record.MemberCode;
    }
    const QByteArray key = record.nameKey();
    for (MemberNameEntry& entry : m_nameIndex) {
        if (entry.RecordNumber == recordNumber)
            setNameKey(entry, key.constData());
    }
    sortCodeIndex(m_codeIndex);
    sortNameIndex(m_nameIndex);
}

void MemberStore::refresh()
{
    if (!m_file.isOpen())
        return;
    if (m_file.isReplaced()) {
        m_file.reopen();
        buildIndexes();
        return;
    }
    const int now = std::min(count(), RecordFile::MaxRecords);
    if (now < m_indexedCount) {
        buildIndexes();
    } else if (now > m_indexedCount) {
        indexRecords(m_indexedCount + 1, now);
        sortCodeIndex(m_codeIndex);
        sortNameIndex(m_nameIndex);
    }
}

int MemberStore::findByCode(int code, MemberRecord* out)
{
    refresh();
    const int number = findRecordOfCode(m_codeIndex, code);
    if (number > 0 && out && !read(number, *out))
        return 0;
    return number;
}

QStringList MemberStore::search(const QString& text, Feedback& feedback)
{
    QStringList items;
    QString searchText = text.trimmed();
    if (searchText.size() > 5)
        searchText = searchText.left(5);
    const double value = Conversions::numericValue(text);
    if (value > 0) {
        MemberRecord record;
        if (value > 32767 || findByCode(int(value), &record) == 0) {
            feedback.beep();
            return items;
        }
        items << listItem(record);
        return items;
    }
    if (value < 0)
        return items;
    refresh();
    const bool everyone = searchText == QLatin1String("XX");
    for (const MemberNameEntry& entry : m_nameIndex) {
        if (entry.RecordNumber <= 0)
            continue;
        if (!everyone) {
            const QString key = FieldCodec::readString(QByteArray(entry.NameKey.data(), 5), 0, 5).trimmed();
            if (!key.startsWith(searchText))
                continue;
        }
        MemberRecord record;
        if (read(entry.RecordNumber, record))
            items << listItem(record);
    }
    return items;
}

QString MemberStore::listItem(const MemberRecord& record)
{
    QString lastName = record.LastName;
    while (lastName.endsWith(u' '))
        lastName.chop(1);
    return lastName + u' ' + record.FirstName.leftJustified(12, u' ', true) + QString(50, u' ') + u' ' +
           QString::number(record.MemberCode);
}

int MemberStore::codeOfItem(const QString& item)
{
    return int(Conversions::numericValue(item.right(5)));
}
