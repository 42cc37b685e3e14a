#include "companion/forms/fieldowner.h"

#include <QBuffer>
#include <QLocale>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "companion/forms/cfield.h"
#include "companion/forms/entrychecks.h"
#include "companion/forms/fields.h"
#include "companion/forms/mydatastream.h"
#include "companion/forms/recordreader.h"
#include "companion/rules/money.h"

namespace {

constexpr quint32 kEntryHeaderBytes = 2 + 1 + 4;
constexpr quint32 kPayloadHeaderBytes = 2 + 2;
constexpr int kReadChunk = 64 * 1024;
constexpr size_t kFirstTableRoom = 64;

// Reads exactly length bytes in chunks, so that a length that lies about
// the data behind it costs no more memory than the data really there.
bool readBounded(QDataStream& in, quint32 length, QByteArray& out)
{
    out.clear();
    while (quint32(out.size()) < length) {
        const int chunk = int(qMin<quint32>(kReadChunk, length - quint32(out.size())));
        const int old = out.size();
        out.resize(old + chunk);
        const int got = in.readRawData(out.data() + old, chunk);
        if (got != chunk) {
            out.resize(old + qMax(got, 0));
            return false;
        }
    }
    return true;
}

void failStream(QDataStream& in, QDataStream::Status status)
{
    // setStatus keeps an earlier failure; make sure ours shows.
    if (in.status() == QDataStream::Ok)
        in.setStatus(status);
}

}  // namespace

void CFieldOwner::registerField(CField* field)
{
    if (!field)
        return;
    if (m_index || m_indexChecked)
        forgetFieldIndex();
    if (m_groups)
        forgetFieldGroups();
    // A table has dozens to hundreds of fields: start with room for a few
    // dozen rather than growing one, two, four... while the object is built.
    if (m_listFields.capacity() == 0)
        m_listFields.reserve(kFirstTableRoom);
    field->m_owner = this;
    if (field->m_id == 0)
        field->m_id = int(m_listFields.size()) + 1;
    if (!*field->m_section && !m_listFields.empty())
        field->m_section = m_listFields.back()->m_section;
    m_listFields.push_back(field);
}

// ---- The index of a field table -------------------------------------------
//
// Every object of a class registers the same fields in the same order, so
// one index serves them all; it is kept per class (and table length) for the
// run. It never takes the place of the table: a hit is checked against the
// object's own field, and before an object's first miss is believed its whole
// table is compared with the index, so an object whose table differs (fields
// added or renamed after construction) gets an index of its own.

namespace {

// FNV-1a over the characters of a name, the same for a QString and for the
// Latin-1 bytes of a built-in name.
quint32 nameHash(const QChar* text, int length)
{
    quint32 h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ text[i].unicode()) * 16777619u;
    return h;
}

quint32 nameHash(const char* text, int length)
{
    quint32 h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ quint32(quint8(text[i]))) * 16777619u;
    return h;
}

quint32 nameHash(const QString& name) { return nameHash(name.constData(), name.size()); }
quint32 nameHash(QLatin1String name) { return nameHash(name.data(), name.size()); }

// Ids this far above the table's length are looked up by search, not by slot.
constexpr int kDenseIdSlack = 512;

}  // namespace

// The money fields and the computed fields of a table, by position: the
// calculation rounds the one and resets the other on every pass.
struct CFieldOwner::FieldGroups
{
    std::vector<quint32> money;
    // The computed fields: the numbers (most of them), reset without a
    // virtual call, and the others.
    std::vector<quint32> computedNumbers;
    std::vector<quint32> computedOthers;

    static FieldGroups of(const FieldTable& table);
};

namespace {

// Of a field, what decides the groups it falls in.
enum FieldTrait : quint8 {
    TraitNumber = 1,
    TraitMoney = 2,
    TraitComputed = 4,
    TraitOffForm = 8,
};

quint8 fieldTraits(const CField& f)
{
    return quint8((f.kind() == FieldKind::Float ? TraitNumber : 0) | (f.isMoney() ? TraitMoney : 0)
                  | (f.hasFlag(FieldComputed) ? TraitComputed : 0) | (f.hasFlag(FieldOffForm) ? TraitOffForm : 0));
}

}  // namespace

CFieldOwner::FieldGroups CFieldOwner::FieldGroups::of(const FieldTable& table)
{
    FieldGroups groups;
    // Counted first: growing the lists entry by entry costs more than the walk.
    // A line off this owner's form is nil and stays so: no pass resets or
    // rounds it, so an owner pays only for the lines its form has.
    size_t money = 0, numbers = 0, others = 0;
    for (const CField* f : table) {
        if (f->hasFlag(FieldOffForm))
            continue;
        money += f->isMoney() ? 1 : 0;
        if (f->hasFlag(FieldComputed))
            ++(f->kind() == FieldKind::Float ? numbers : others);
    }
    groups.money.reserve(money);
    groups.computedNumbers.reserve(numbers);
    groups.computedOthers.reserve(others);
    for (size_t i = 0; i < table.size(); ++i) {
        const CField* f = table[i];
        if (f->hasFlag(FieldOffForm))
            continue;
        if (f->isMoney())
            groups.money.push_back(quint32(i));
        if (!f->hasFlag(FieldComputed))
            continue;
        if (f->kind() == FieldKind::Float)
            groups.computedNumbers.push_back(quint32(i));
        else
            groups.computedOthers.push_back(quint32(i));
    }
    return groups;
}

struct CFieldOwner::FieldIndex
{
    // Slot per id (position + 1, 0 for none) when the ids are small, else an
    // open-addressing table of (id, position), position -1 for an empty
    // entry, at most half full: a sparse table (the T1's line numbers) is
    // looked up in one or two probes.
    std::vector<qint32> byIdSlots;
    std::vector<std::pair<int, qint32>> byIdHash;
    int hashShift = 32;
    // (name hash, position) sorted by hash, then position.
    std::vector<std::pair<quint32, qint32>> byName;
    // The table the index was built from, to compare another object's with.
    std::vector<int> ids;
    std::vector<const char*> names;
    bool hasOwnNames = false;
    // What the calculation's passes need of each field (fieldTraits), and
    // the groups drawn from them: every object of the class whose fields
    // have the same traits shares them instead of drawing its own.
    std::vector<quint8> traits;
    FieldGroups groups;
    // Where the last lookups by name found their fields, keyed by the
    // address of the asked name's characters: the calculation asks every
    // object of a class for the same names, from the same string constants,
    // on every pass. A hit packs the key's low 48 bits over the position
    // and is believed only when the field there has the asked name, so a
    // key whose characters changed since, or two threads writing one slot,
    // cost only the full lookup.
    static constexpr int kNameHitBits = 8;
    mutable std::atomic<quint64> nameHits[1 << kNameHitBits] = {};
    static quint64 nameKeyBits(const void* key) { return quint64(reinterpret_cast<quintptr>(key)) & 0xFFFFFFFFFFFFull; }
    std::atomic<quint64>& nameHitOf(const void* key) const
    {
        // Fibonacci hashing of the address: neighbouring constants spread.
        const quint64 bits = quint64(reinterpret_cast<quintptr>(key)) * 0x9E3779B97F4A7C15ull;
        return nameHits[bits >> (64 - kNameHitBits)];
    }

    explicit FieldIndex(const FieldTable& table);
    // Position of the first field with the id, or -1.
    int positionOf(int id) const;
    // Fibonacci hashing: the top bits of the product spread close ids apart.
    size_t idSlot(int id) const { return size_t((quint32(id) * 2654435769u) >> hashShift); }
    bool fits(const FieldTable& table) const;
    // Every field of the table has the traits the groups were drawn from.
    bool traitsFit(const FieldTable& table) const;
};

CFieldOwner::FieldIndex::FieldIndex(const FieldTable& table)
{
    const int count = int(table.size());
    int highest = 0;
    ids.reserve(table.size());
    names.reserve(table.size());
    byName.reserve(table.size());
    for (int i = 0; i < count; ++i) {
        const CField* f = table[size_t(i)];
        ids.push_back(f->m_id);
        names.push_back(f->m_name);
        hasOwnNames = hasOwnNames || f->m_ownName;
        highest = std::max(highest, f->m_id);
        const quint32 h = f->m_ownName ? nameHash(*f->m_ownName)
                                          : nameHash(f->m_name, int(std::strlen(f->m_name)));
        byName.emplace_back(h, i);
    }
    std::sort(byName.begin(), byName.end());
    traits.reserve(table.size());
    for (const CField* f : table)
        traits.push_back(fieldTraits(*f));
    groups = FieldGroups::of(table);
    if (highest <= count + kDenseIdSlack) {
        byIdSlots.assign(size_t(highest) + 1, 0);
        // Backwards, so the first of two fields with one id keeps the slot.
        for (int i = count - 1; i >= 0; --i)
            if (ids[size_t(i)] >= 0)
                byIdSlots[size_t(ids[size_t(i)])] = i + 1;
    } else {
        int bits = 1;
        while ((1 << bits) < 2 * count)
            ++bits;
        hashShift = 32 - bits;
        byIdHash.assign(size_t(1) << bits, {0, -1});
        const size_t mask = byIdHash.size() - 1;
        // In table order, so the first of two fields with one id keeps the entry.
        for (int i = 0; i < count; ++i) {
            const int id = ids[size_t(i)];
            size_t slot = idSlot(id);
            while (byIdHash[slot].second >= 0 && byIdHash[slot].first != id)
                slot = (slot + 1) & mask;
            if (byIdHash[slot].second < 0)
                byIdHash[slot] = {id, i};
        }
    }
}

int CFieldOwner::FieldIndex::positionOf(int id) const
{
    if (!byIdSlots.empty() || byIdHash.empty()) {
        if (id < 0 || size_t(id) >= byIdSlots.size())
            return -1;
        return byIdSlots[size_t(id)] - 1;
    }
    const size_t mask = byIdHash.size() - 1;
    for (size_t slot = idSlot(id);; slot = (slot + 1) & mask) {
        const std::pair<int, qint32>& entry = byIdHash[slot];
        if (entry.second < 0)
            return -1;
        if (entry.first == id)
            return entry.second;
    }
}

bool CFieldOwner::FieldIndex::traitsFit(const FieldTable& table) const
{
    if (table.size() != traits.size())
        return false;
    for (size_t i = 0; i < table.size(); ++i)
        if (fieldTraits(*table[i]) != traits[i])
            return false;
    return true;
}

bool CFieldOwner::FieldIndex::fits(const FieldTable& table) const
{
    if (hasOwnNames || table.size() != ids.size())
        return false;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]->m_id != ids[i] || table[i]->m_name != names[i] || table[i]->m_ownName)
            return false;
    return true;
}

const CFieldOwner::FieldIndex& CFieldOwner::fieldIndex() const
{
    if (m_index)
        return *m_index;
    // Keyed by the class's type information and table length; the key is
    // only compared, never followed, so a class of a plug-in that was
    // unloaded since leaves a stale entry and no dangling reference.
    using Key = std::pair<const void*, size_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<const void*>()(k.first) ^ (k.second * 0x9E3779B9u); }
    };
    static std::mutex lock;
    static std::unordered_map<Key, std::shared_ptr<const FieldIndex>, KeyHash> perClass;
    const Key key(&typeid(*this), m_listFields.size());
    std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<const FieldIndex>& shared = perClass[key];
    if (!shared)
        shared = std::make_shared<const FieldIndex>(m_listFields);
    m_indexChecked = false;
    return useFieldIndex(shared);
}

const CFieldOwner::FieldIndex& CFieldOwner::ownFieldIndex() const
{
    m_indexChecked = true;
    return useFieldIndex(std::make_shared<const FieldIndex>(m_listFields));
}

const CFieldOwner::FieldIndex& CFieldOwner::useFieldIndex(std::shared_ptr<const FieldIndex> index) const
{
    m_index = std::move(index);
    m_idSlots = m_index->byIdSlots.empty() ? nullptr : m_index->byIdSlots.data();
    m_idSlotCount = quint32(m_index->byIdSlots.size());
    return *m_index;
}

void CFieldOwner::forgetFieldIndex()
{
    // Called for every field an object registers: nothing to drop is the rule.
    if (m_index)
        m_index.reset();
    m_idSlots = nullptr;
    m_idSlotCount = 0;
    m_indexChecked = false;
}

template <typename Name>
qint32 CFieldOwner::positionByName(const Name& name) const
{
    const FieldIndex* index = &fieldIndex();
    for (;;) {
        const quint32 h = nameHash(name);
        auto it = std::lower_bound(index->byName.begin(), index->byName.end(), std::make_pair(h, qint32(-1)));
        for (; it != index->byName.end() && it->first == h; ++it) {
            CField* f = size_t(it->second) < m_listFields.size() ? m_listFields[size_t(it->second)] : nullptr;
            if (f && f->hasName(name))
                return it->second;
        }
        // A miss, or a hit that is not this object's field: compare the
        // whole table once, then trust the index or build one of our own.
        if (m_indexChecked)
            return -1;
        if (index->fits(m_listFields)) {
            m_indexChecked = true;
            return -1;
        }
        index = &ownFieldIndex();
    }
}

CFieldOwner::CFieldOwner() = default;

CFieldOwner::~CFieldOwner() = default;

namespace {

const void* charactersOf(const QString& name) { return name.constData(); }
const void* charactersOf(QLatin1String name) { return name.data(); }

} // namespace

template <typename Name>
CField* CFieldOwner::findByName(const Name& name) const
{
    const void* key = charactersOf(name);
    const FieldIndex& index = m_index ? *m_index : fieldIndex();
    std::atomic<quint64>& hit = index.nameHitOf(key);
    const quint64 seen = hit.load(std::memory_order_relaxed);
    if ((seen >> 16) == FieldIndex::nameKeyBits(key)) {
        const size_t at = size_t(seen & 0xFFFF);
        if (at < m_listFields.size() && m_listFields[at]->hasName(name))
            return m_listFields[at];
    }
    const qint32 position = positionByName(name);
    if (position < 0)
        return nullptr;
    // The lookup may have given this object an index of its own: the hit
    // goes where the next lookup will look.
    if (position <= 0xFFFF)
        fieldIndex().nameHitOf(key).store((FieldIndex::nameKeyBits(key) << 16) | quint64(position),
                                          std::memory_order_relaxed);
    return m_listFields[size_t(position)];
}

CField* CFieldOwner::findField(const QString& name) const { return findByName(name); }

CField* CFieldOwner::findField(QLatin1String name) const { return findByName(name); }

CField* CFieldOwner::findFieldByIdFully(int id) const
{
    const FieldIndex* index = &fieldIndex();
    for (;;) {
        const int at = index->positionOf(id);
        if (at >= 0 && size_t(at) < m_listFields.size() && m_listFields[size_t(at)]->m_id == id)
            return m_listFields[size_t(at)];
        if (m_indexChecked)
            return nullptr;
        if (index->fits(m_listFields)) {
            m_indexChecked = true;
            return nullptr;
        }
        index = &ownFieldIndex();
    }
}

bool CFieldOwner::sameTableAs(const CFieldOwner& other) const
{
    if (m_listFields.size() != other.m_listFields.size())
        return false;
    for (size_t i = 0; i < m_listFields.size(); ++i)
        if (m_listFields[i]->id() != other.m_listFields[i]->id()
            || m_listFields[i]->kind() != other.m_listFields[i]->kind())
            return false;
    return true;
}

void CFieldOwner::copyFieldsFrom(const CFieldOwner& other)
{
    if (&other == this)
        return;
    if (sameTableAs(other)) {
        for (size_t i = 0; i < m_listFields.size(); ++i)
            m_listFields[i]->copyValueFrom(*other.m_listFields[i]);
        return;
    }
    for (CField* f : m_listFields)
        if (const CField* src = other.findFieldById(f->id()))
            f->copyValueFrom(*src);
}

bool CFieldOwner::anyFieldDiffers(const CFieldOwner& other) const
{
    if (&other == this)
        return false;
    if (sameTableAs(other)) {
        for (size_t i = 0; i < m_listFields.size(); ++i)
            if (!m_listFields[i]->equals(*other.m_listFields[i]))
                return true;
        return false;
    }
    for (const CField* f : m_listFields) {
        const CField* o = other.findFieldById(f->id());
        if (!o || !f->equals(*o))
            return true;
    }
    return m_listFields.size() != other.m_listFields.size();
}

const CFieldOwner::FieldGroups& CFieldOwner::fieldGroups() const
{
    if (!m_groups) {
        // Every object of a return draws on its groups at its first
        // calculation: those of its class serve when its fields are marked
        // as the class's were (one walk, nothing allocated), else it draws
        // its own.
        const FieldIndex& index = fieldIndex();
        if (index.traitsFit(m_listFields))
            m_groups = std::shared_ptr<const FieldGroups>(m_index, &index.groups);
        else
            m_groups = std::make_shared<const FieldGroups>(FieldGroups::of(m_listFields));
    }
    return *m_groups;
}

void CFieldOwner::forgetFieldGroups()
{
    m_groups.reset();
}

void CFieldOwner::resetFields(unsigned onlyWithFlags)
{
    if (onlyWithFlags == FieldComputed) {
        const FieldGroups& groups = fieldGroups();
        CField* const* fields = m_listFields.data();
        // Every return resets hundreds of computed numbers per calculation:
        // four to a turn of the loop, so its count and branch are paid once
        // for four.
        const quint32* at = groups.computedNumbers.data();
        const quint32* const end = at + groups.computedNumbers.size();
        const auto resetNumber = [fields](quint32 i) { static_cast<CFloatField*>(fields[i])->CFloatField::reset(); };
        for (; end - at >= 4; at += 4) {
            resetNumber(at[0]);
            resetNumber(at[1]);
            resetNumber(at[2]);
            resetNumber(at[3]);
        }
        for (; at != end; ++at)
            resetNumber(*at);
        for (quint32 at : groups.computedOthers)
            fields[at]->reset();
        return;
    }
    for (CField* f : m_listFields)
        if (onlyWithFlags == 0 || f->hasFlag(onlyWithFlags))
            f->reset();
}

void CFieldOwner::fillFieldsWithTestData()
{
    for (CField* f : m_listFields)
        f->fillTestValue(f->id());
}

void CFieldOwner::roundMoneyFields()
{
    CField* const* fields = m_listFields.data();
    const std::vector<quint32>& money = fieldGroups().money;
    const quint32* at = money.data();
    const quint32* const end = at + money.size();
    const auto valueAt = [fields](quint32 i) -> double& { return static_cast<CFloatField*>(fields[i])->m_value; };
    const auto bitsOf = [](const double& value) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    const auto roundOne = [&](double& value) {
        // Most amounts of a return are +0, whose bits are all clear: its
        // own rounding, found without a comparison of doubles.
        if (bitsOf(value) != 0 && !taxrules::isWholeCents(value))
            value = taxrules::roundCents(value);
    };
    // Four at a time: four +0 amounts in a row (the common case) are passed
    // over with one test.
    for (; end - at >= 4; at += 4) {
        double& a = valueAt(at[0]);
        double& b = valueAt(at[1]);
        double& c = valueAt(at[2]);
        double& d = valueAt(at[3]);
        if ((bitsOf(a) | bitsOf(b) | bitsOf(c) | bitsOf(d)) == 0)
            continue;
        roundOne(a);
        roundOne(b);
        roundOne(c);
        roundOne(d);
    }
    for (; at != end; ++at)
        roundOne(valueAt(*at));
}

bool CFieldOwner::checkFieldTable(QString* problem) const
{
    QSet<int> ids;
    QSet<QString> names;
    for (const CField* f : m_listFields) {
        QString why;
        const QString name = f->name();
        if (f->id() <= 0 || f->id() > 0xFFFF)
            why = QStringLiteral("field %1 has id %2, outside 1 to 65535").arg(name).arg(f->id());
        else if (ids.contains(f->id()))
            why = QStringLiteral("field %1 reuses id %2").arg(name).arg(f->id());
        else if (name.isEmpty())
            why = QStringLiteral("field with id %1 has no name").arg(f->id());
        else if (names.contains(name))
            why = QStringLiteral("field name %1 is used twice").arg(name);
        if (!why.isEmpty()) {
            if (problem)
                *problem = why;
            return false;
        }
        ids.insert(f->id());
        names.insert(name);
    }
    return true;
}

bool CFieldOwner::writeExtraData(QDataStream&) const
{
    return false;
}

bool CFieldOwner::readExtraData(QDataStream&, quint16)
{
    return true;
}

namespace {
// Per thread: files are read on whatever thread opens them.
thread_local QString t_readProblem;
// How many threads hold a problem not yet taken. Every object's read starts
// by clearing its thread's problem; with none held anywhere, as in nearly
// every read, there is nothing to clear, and the thread's own copy is not
// looked up once an object.
std::atomic<int> s_problemsHeld{0};

void clearReadProblem()
{
    if (s_problemsHeld.load(std::memory_order_relaxed) == 0)
        return;
    if (!t_readProblem.isNull()) {
        t_readProblem = QString();
        s_problemsHeld.fetch_sub(1, std::memory_order_relaxed);
    }
}
} // namespace

void CFieldOwner::noteReadProblem(const QString& problem)
{
    if (t_readProblem.isNull())
        s_problemsHeld.fetch_add(1, std::memory_order_relaxed);
    // A problem is never a null text, so that it counts as held.
    t_readProblem = problem.isNull() ? QStringLiteral("") : problem;
}

QString CFieldOwner::takeReadProblem()
{
    QString problem;
    if (s_problemsHeld.load(std::memory_order_relaxed) == 0)
        return problem;
    if (!t_readProblem.isNull()) {
        problem.swap(t_readProblem);
        s_problemsHeld.fetch_sub(1, std::memory_order_relaxed);
    }
    return problem;
}

int CFieldOwner::storeFields(QDataStream& out) const
{
    QByteArray payload;
    {
        MyDataStream body(&payload, QIODevice::WriteOnly);
        QIODevice* dev = body.device();
        body << kSerialFormat << fieldDataVersion();
        // Each entry's size is patched in after its value is written.
        auto writeEntry = [&](quint16 id, quint8 kind, auto&& writeValue) {
            const qint64 headerAt = dev->pos();
            body << id << kind << quint32(0);
            const qint64 valueAt = dev->pos();
            writeValue();
            const qint64 endAt = dev->pos();
            dev->seek(headerAt + 3);
            body << quint32(endAt - valueAt);
            dev->seek(endAt);
            return endAt > valueAt;
        };
        for (const CField* f : m_listFields)
            writeEntry(quint16(f->id()), quint8(f->kind()), [&] { f->writeValue(body); });
        const qint64 extraAt = dev->pos();
        bool hasExtra = false;
        writeEntry(0, 0, [&] { hasExtra = writeExtraData(body); });
        if (!hasExtra) {
            // No extra block: drop its header again.
            payload.truncate(int(extraAt));
            dev->seek(extraAt);
        }
    }
    out << quint32(payload.size());
    out.writeRawData(payload.constData(), payload.size());
    return out.status() == QDataStream::Ok ? SerialOk : SerialStreamFailed;
}

int CFieldOwner::loadFields(QDataStream& in, unsigned fileVersion)
{
    // The fields go back to their start values as the payload is read
    // (parsePayload); a read that fails before it resets them here.
    clearExtraData();
    clearReadProblem();
    if (in.status() != QDataStream::Ok) {
        resetFields();
        return SerialStreamFailed;
    }
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok) {
        resetFields();
        return SerialStreamFailed;
    }
    if (length > kMaxObjectBytes || length < kPayloadHeaderBytes) {
        resetFields();
        failStream(in, QDataStream::ReadCorruptData);
        return SerialLengthRefused;
    }
    // A stream over bytes already in memory (a return file is read whole
    // first) is parsed where the bytes lie and stepped over, instead of
    // being copied out a second time.
    int result = SerialOk;
    QBuffer* const memory = qobject_cast<QBuffer*>(in.device());
    if (memory && memory->isReadable() && memory->pos() + length <= memory->size()) {
        const qint64 at = memory->pos();
        result = parsePayload(memory->data().constData() + at, length, fileVersion);
        memory->seek(at + length);
    } else {
        QByteArray payload;
        if (!readBounded(in, length, payload)) {
            resetFields();
            failStream(in, QDataStream::ReadPastEnd);
            return SerialStreamFailed;
        }
        result = parsePayload(payload.constData(), length, fileVersion);
    }
    if (result != SerialOk) {
        resetFields();
        clearExtraData();
        failStream(in, QDataStream::ReadCorruptData);
    }
    return result;
}

int CFieldOwner::loadFields(RecordReader& in, unsigned fileVersion)
{
    if (!in.inMemory())
        return in.throughStream([&](MyDataStream& stream) { return loadFields(stream, fileVersion); });
    // As the stream's reading above, with the bytes taken where they lie.
    clearExtraData();
    clearReadProblem();
    quint32 length = 0;
    if (in.ok())
        in >> length;
    if (!in.ok()) {
        resetFields();
        return SerialStreamFailed;
    }
    if (length > kMaxObjectBytes || length < kPayloadHeaderBytes) {
        resetFields();
        in.fail(QDataStream::ReadCorruptData);
        return SerialLengthRefused;
    }
    quint32 available = 0;
    const char* const rest = in.rest(available);
    const char* const payload = in.take(length);
    if (!payload) {
        // A file cut inside this object: its class says where, when it can.
        if (rest && available < length)
            explainCutPayload(rest, available);
        resetFields();
        clearExtraData();
        return SerialStreamFailed;
    }
    const int result = parsePayload(payload, length, fileVersion);
    if (result != SerialOk) {
        resetFields();
        clearExtraData();
        in.fail(QDataStream::ReadCorruptData);
    }
    return result;
}

namespace {

// The walk's rare steps, out of line so that the loop over the entries keeps
// its state in registers: a return holds thousands of entries, nearly all of
// them the amount of the field after the last one read.

Q_NEVER_INLINE void resetFieldRange(CField* const* fields, size_t from, size_t to)
{
    for (; from < to; ++from)
        fields[from]->reset();
}

// The first position of the id in the table, or -1.
Q_NEVER_INLINE std::ptrdiff_t searchFieldId(CField* const* fields, size_t count, int id)
{
    for (size_t i = 0; i < count; ++i)
        if (fields[i]->id() == id)
            return std::ptrdiff_t(i);
    return -1;
}

Q_NEVER_INLINE bool decodeFieldValue(CField* field, const char* bytes, quint32 size, unsigned fileVersion)
{
    return field->decodeValue(bytes, size, fileVersion);
}

// An amount's eight bytes (little-endian, as this machine) within the
// typed bound, entrycheck::kAmountBound, either sign. The magnitude's bits
// order as the magnitudes do, and infinity and every NaN lie above the
// largest finite number's: one comparison finds an amount past the bound or
// no number at all.
constexpr quint64 kMagnitudeBits = 0x7fffffffffffffffULL;
constexpr quint64 kAmountBoundBits = 0x4197d78400000000ULL; // 100,000,000.0
static_assert(entrycheck::kAmountBound == 100000000.0, "kAmountBoundBits holds the bound's bits");

inline bool withinAmountBound(const char* bytes)
{
    quint64 bits = 0;
    std::memcpy(&bits, bytes, sizeof bits);
    return (bits & kMagnitudeBits) <= kAmountBoundBits;
}

// Past any sum of the amounts a return's boxes take (each at most
// entrycheck::kAmountBound, a few thousand boxes at most).
constexpr double kFileAmountBound = 1e12;

// What a file's amount does that no return holds: not a number, infinite,
// or far past anything the box takes typed (an amount or a share past any
// sum a return holds). The words name the box and the value; empty when
// the file may hold it (what is only past the typed bound opens, and the
// return's validation names it). Only the rare amount comes here: one that
// did not decode, or one whose size passes entrycheck::kAmountBound.
Q_NEVER_INLINE QString amountOutsideBound(const CField& field, const char* bytes)
{
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    const QString box = QStringLiteral("its box \"%1\"").arg(field.label().isEmpty() ? field.name() : field.label());
    if (std::isnan(value))
        return QStringLiteral("%1 holds a value that is not a number").arg(box);
    if (std::isinf(value))
        return QStringLiteral("%1 holds an infinite value").arg(box);
    // A box the calculation fills (an average rate), or the other spouse's
    // return fills in a couple (the spouse's net income), has no typed bound.
    if (field.isReadOnly() || field.hasFlag(FieldFromSpouse))
        return QString();
    // The value in the fewest digits that read back as it: never rounded
    // to a figure the file could have held (1e12 opens, 1000000000001 not).
    const QString read = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Which boxes the calculation writes depends on the return (a couple's
    // Schedule 2 takes the spouse's figures into boxes a person alone
    // types), and a sum of typed amounts may pass the typed bound: a file
    // this program wrote must open. What no return can hold, far past any
    // sum of typed amounts, is damage.
    if (field.isMoney() && std::fabs(value) > kFileAmountBound)
        return QStringLiteral("%1 holds %2, beyond any amount a return holds").arg(box, read);
    // A share is typed from 0 to 100. An older file may hold 150 (typed
    // before the pages refused it) and opens; a share past any figure a
    // return holds was never typed.
    if (field.amountKind() == AmountKind::Share && std::fabs(value) > kFileAmountBound)
        return QStringLiteral("%1 holds the share %2 %, far outside the 0 to 100 a share takes").arg(box, read);
    return QString();
}

// What an entry that is no amount (another kind, or a number of another
// size: one byte of the file changed) does in a money or share box: the
// words name the box and what it holds. A start value put in its place
// would count as an amount no one typed. Empty for a box of another kind
// of number (a rate, a count), which its start value stands in for.
Q_NEVER_INLINE QString entryOfAnotherKind(const CField& field, quint8 kind, quint32 size)
{
    const bool share = field.amountKind() == AmountKind::Share;
    if (!field.isMoney() && !share)
        return QString();
    static const struct
    {
        FieldKind kind;
        const char* words;
    } kNames[] = {
        {FieldKind::Int, "a whole number"},
        {FieldKind::Bool, "a yes or no"},
        {FieldKind::String, "a text"},
        {FieldKind::Date, "a date"},
    };
    QString held = kind == quint8(FieldKind::Float) ? QStringLiteral("a number of %1 bytes").arg(size)
                                                    : QStringLiteral("an entry of kind %1").arg(kind);
    for (const auto& name : kNames)
        if (quint8(name.kind) == kind)
            held = QLatin1String(name.words);
    return QStringLiteral("its box \"%1\" holds %2 where %3 belongs")
        .arg(field.label().isEmpty() ? field.name() : field.label(), held,
             share ? QStringLiteral("a share") : QStringLiteral("an amount"));
}

}  // namespace

bool CFieldOwner::readExtraBlock(const char* bytes, quint32 size, quint16 dataVersion)
{
    QByteArray extra(bytes, int(size));
    MyDataStream e(&extra, QIODevice::ReadOnly);
    return readExtraData(e, dataVersion) && e.status() == QDataStream::Ok;
}

void CFieldOwner::explainCutPayload(const char* data, quint32 available)
{
    if (available < kPayloadHeaderBytes)
        return;
    const quint16 dataVersion = qFromLittleEndian<quint16>(data + 2);
    const char* at = data + kPayloadHeaderBytes;
    const char* const stop = data + available;
    while (quint32(stop - at) >= kEntryHeaderBytes) {
        const quint16 id = qFromLittleEndian<quint16>(at);
        const quint8 kind = quint8(at[2]);
        const quint32 size = qFromLittleEndian<quint32>(at + 3);
        at += kEntryHeaderBytes;
        // The extra block as far as it goes: its reader names what it
        // finds cut (a row, a count).
        if (id == 0 && kind == 0) {
            readExtraBlock(at, std::min(size, quint32(stop - at)), dataVersion);
            return;
        }
        if (size > quint32(stop - at))
            return;
        at += size;
    }
}

int CFieldOwner::parsePayload(const char* data, quint32 end, unsigned fileVersion)
{
    // The reader sees only this object's bytes: nothing inside can reach the
    // next item. The entries are decoded from the bytes themselves (the file
    // is little-endian), each bounded by the payload's end.
    const quint16 format = qFromLittleEndian<quint16>(data);
    const quint16 dataVersion = qFromLittleEndian<quint16>(data + 2);
    if (format > kSerialFormat)
        return SerialNewerFormat;

    CField* const* fields = m_listFields.data();
    size_t count = m_listFields.size();
    // Tables written by this class come back in the same order: the field
    // after the last one found is tried before the table is searched.
    size_t next = 0;
    // Every field ends at its start value unless an entry sets it. Rather
    // than resetting them all before the walk, a field is reset when the
    // walk first passes it: fields before `passed` have been reset or set,
    // and a field an entry sets on the first visit needs no reset first.
    size_t passed = 0;

    const char* at = data + kPayloadHeaderBytes;
    const char* const stop = data + end;
    while (at < stop) {
        if (quint32(stop - at) < kEntryHeaderBytes)
            return SerialPayloadMalformed;
        const quint16 id = qFromLittleEndian<quint16>(at);
        const quint8 kind = quint8(at[2]);
        const quint32 size = qFromLittleEndian<quint32>(at + 3);
        at += kEntryHeaderBytes;
        if (size > quint32(stop - at))
            return SerialPayloadMalformed;
        const char* const value = at;
        at += size;

        size_t position = next;
        if (Q_UNLIKELY(position >= count || fields[position]->id() != id)) {
            // Table fields have ids from 1: id 0 of kind 0 is the class's extra block.
            if (id == 0 && kind == 0) {
                if (!readExtraBlock(value, size, dataVersion))
                    return SerialPayloadMalformed;
                // What the extra block makes of the object may include its table.
                fields = m_listFields.data();
                count = m_listFields.size();
                passed = std::min(passed, count);
                next = std::min(next, count);
                continue;
            }
            const std::ptrdiff_t found = searchFieldId(fields, count, id);
            if (found < 0)
                continue; // a field this program does not have (any more)
            position = size_t(found);
        }
        next = position + 1;
        CField* const f = fields[position];
        const bool firstVisit = position >= passed;
        if (firstVisit) {
            if (Q_UNLIKELY(position > passed))
                resetFieldRange(fields, passed, position);
            passed = position + 1;
        }
        // A value of another kind (the field changed kind since) or one
        // whose bytes make no value leaves a rate, count or text at its
        // start value (or at what an earlier entry for it set); for a money
        // or share box it is damage, refused with the box named. Amounts,
        // most of the entries, are decoded in line.
        if (Q_LIKELY(quint8(f->kind()) == kind)) {
            bool decoded = false;
            if (kind == quint8(FieldKind::Float)) {
                // Nearly every entry: a number within the typed bound, its
                // bytes as they are.
                if (Q_LIKELY(size == 8)) {
                    if (Q_LIKELY(withinAmountBound(value))) {
                        std::memcpy(&static_cast<CFloatField*>(f)->m_value, value, sizeof(double));
                        continue;
                    }
                    // An amount the box would refuse typed refuses the
                    // file, the box and the value named: never a silent 0
                    // nor a figure no one could have typed.
                    const QString problem = amountOutsideBound(*f, value);
                    if (!problem.isEmpty()) {
                        noteReadProblem(problem);
                        return SerialPayloadMalformed;
                    }
                }
                // False for any size but eight bytes, and for no number.
                decoded = static_cast<CFloatField*>(f)->decodeNumber(value, size);
                if (Q_UNLIKELY(!decoded && size != 8)) {
                    const QString problem = entryOfAnotherKind(*f, kind, size);
                    if (!problem.isEmpty()) {
                        noteReadProblem(problem);
                        return SerialPayloadMalformed;
                    }
                }
            } else if (kind == quint8(FieldKind::String) && size == 0) {
                // Most texts of a form are empty: no bytes decode to the
                // shared empty text (as decodeValue makes of them, and within
                // any byte bound), which a field just built or reset holds.
                CString& text = static_cast<CStringField*>(f)->m_value;
                const CString& empty = CStringField::emptyText();
                if (!text.isSharedWith(empty))
                    text = empty;
                continue;
            } else {
                decoded = decodeFieldValue(f, value, size, fileVersion);
            }
            if (Q_UNLIKELY(!decoded))
                f->reset();
        } else {
            if (f->kind() == FieldKind::Float) {
                const QString problem = entryOfAnotherKind(*f, kind, size);
                if (!problem.isEmpty()) {
                    noteReadProblem(problem);
                    return SerialPayloadMalformed;
                }
            }
            if (firstVisit)
                f->reset();
        }
    }
    if (passed < count)
        resetFieldRange(fields, passed, count);
    if (Q_UNLIKELY(dataVersion < fieldDataVersion()))
        upgradeStoredValues(dataVersion);
    return SerialOk;
}
