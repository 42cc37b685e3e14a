#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "companion/forms/formblocks.h"
#include "sampleforms.h"

namespace {

// Under an address sanitizer nothing is kept, so that a use after free is
// still caught.
bool blocksAreKept()
{
    const std::size_t before = formblocks::keptBytes();
    formblocks::give(formblocks::take(1234), 1234);
    const bool kept = formblocks::keptBytes() == before + 1234;
    if (kept)
        ::operator delete(formblocks::take(1234));  // not kept for the tests below
    return kept;
}

}  // namespace

// The memory kept for form objects: a block given back is handed out again
// for the same size only, what is kept stays within its bound, and an
// object built in a block that held another starts from its own start
// values.
class TestFormBlocks : public QObject
{
    Q_OBJECT

private slots:
    void blockComesBackForItsOwnSizeOnly();
    void keptMemoryIsBounded();
    void objectInAReusedBlockStartsFresh();
    void threadsShareTheBlocks();
    void eachThreadKeepsItsOwnBlocks();
    void formFreedAfterItsThreadsBlocksWentBack();
    void manySizesAreEachServed();
};

void TestFormBlocks::blockComesBackForItsOwnSizeOnly()
{
    if (!blocksAreKept())
        QSKIP("nothing is kept in this build");
    const std::size_t before = formblocks::keptBytes();
    void* a = formblocks::take(4000);
    formblocks::give(a, 4000);
    QCOMPARE(formblocks::keptBytes(), before + 4000);
    void* other = formblocks::take(4008);
    QVERIFY(other != a);
    void* again = formblocks::take(4000);
    QCOMPARE(again, a);
    QCOMPARE(formblocks::keptBytes(), before);
    // The whole block is writable: it is the size asked for.
    std::memset(again, 0xAB, 4000);
    std::memset(other, 0xCD, 4008);
    formblocks::give(again, 4000);
    formblocks::give(other, 4008);
    formblocks::give(nullptr, 16);
}

void TestFormBlocks::keptMemoryIsBounded()
{
    if (!blocksAreKept())
        QSKIP("nothing is kept in this build");
    // Far more than a few returns' worth given back at once: what is kept
    // stops growing at its bound and the rest goes back to the system.
    constexpr std::size_t kBlock = 1 << 20;
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(formblocks::take(kBlock));
    for (void* block : blocks)
        formblocks::give(block, kBlock);
    const std::size_t kept = formblocks::keptBytes();
    QVERIFY2(kept <= std::size_t(16) << 20, qPrintable(QString::number(kept)));
    QVERIFY(kept >= kBlock);
    // Taken again, the kept ones come back first.
    void* block = formblocks::take(kBlock);
    QVERIFY(std::find(blocks.begin(), blocks.end(), block) != blocks.end());
    QCOMPARE(formblocks::keptBytes(), kept - kBlock);
    formblocks::give(block, kBlock);
}

void TestFormBlocks::objectInAReusedBlockStartsFresh()
{
    auto* first = new SampleEmploymentForm;
    first->line10100Employment.m_value = 1234.56;
    first->employerName.m_value = "Acme";
    first->monthsWorked.m_value = 3;
    void* const where = first;
    const std::size_t keptBefore = formblocks::keptBytes();
    delete first;
    const bool blockKept = formblocks::keptBytes() == keptBefore + sizeof(SampleEmploymentForm);
    auto* second = new SampleEmploymentForm;
    // The block went back to be reused (not under an address sanitizer,
    // which is to catch a use after free): the new object is built in it.
    if (blockKept)
        QCOMPARE(static_cast<void*>(second), where);
    QCOMPARE(second->line10100Employment.m_value, 0.0);
    QCOMPARE(QString(second->employerName.m_value), QString());
    QCOMPARE(second->monthsWorked.m_value, 12);
    delete second;
}

void TestFormBlocks::threadsShareTheBlocks()
{
    // Forms are made and freed on worker threads too (printing, filing).
    auto work = [] {
        for (int i = 0; i < 2000; ++i) {
            std::unique_ptr<SampleEmploymentForm> form(new SampleEmploymentForm);
            form->line10100Employment.m_value = i;
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    std::unique_ptr<SampleEmploymentForm> form(new SampleEmploymentForm);
    QCOMPARE(form->line10100Employment.m_value, 0.0);
}

void TestFormBlocks::eachThreadKeepsItsOwnBlocks()
{
    if (!blocksAreKept())
        QSKIP("nothing is kept in this build");
    // A block given back on a worker thread is kept there, not here, and a
    // block taken here is given back here even when a worker made it.
    const std::size_t before = formblocks::keptBytes();
    std::size_t keptOnWorker = 0;
    void* fromWorker = nullptr;
    std::thread worker([&] {
        const std::size_t workerBefore = formblocks::keptBytes();
        formblocks::give(formblocks::take(2216), 2216);
        keptOnWorker = formblocks::keptBytes() - workerBefore;
        fromWorker = formblocks::take(2224);
    });
    worker.join();
    QCOMPARE(keptOnWorker, std::size_t(2216));
    QCOMPARE(formblocks::keptBytes(), before);
    std::memset(fromWorker, 0x5A, 2224);
    formblocks::give(fromWorker, 2224);
    QCOMPARE(formblocks::keptBytes(), before + 2224);
    QCOMPARE(formblocks::take(2224), fromWorker);
    ::operator delete(fromWorker);
}

namespace {

// Destroyed at its thread's end after the blocks that thread kept went back
// (it is made before the thread first keeps a block): the form it still
// holds is freed then, and what the thread keeps at that moment is noted.
struct LateOwner
{
    SampleEmploymentForm* form = nullptr;
    std::size_t* keptGrowth = nullptr;
    ~LateOwner()
    {
        const std::size_t before = formblocks::keptBytes();
        delete form;
        *keptGrowth = formblocks::keptBytes() - before;
    }
};

}  // namespace

void TestFormBlocks::formFreedAfterItsThreadsBlocksWentBack()
{
    if (!blocksAreKept())
        QSKIP("nothing is kept in this build");
    // Freed this late, the form's block goes to the general allocator: kept
    // on a thread whose blocks were already given back, it would never be
    // freed.
    std::size_t keptGrowth = 1;
    std::thread worker([&keptGrowth] {
        thread_local LateOwner owner;
        owner.keptGrowth = &keptGrowth;
        owner.form = new SampleEmploymentForm;
        delete new SampleEmploymentForm; // the thread keeps a block from here on
        owner.form->line10100Employment.m_value = 1;
    });
    worker.join();
    QCOMPARE(keptGrowth, std::size_t(0));
}

void TestFormBlocks::manySizesAreEachServed()
{
    // Far more sizes than a return has: each block comes back for its own
    // size or goes to the general allocator, never for another size.
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t bytes = 8; bytes <= 8 * 1024; bytes += 8) {
        void* block = formblocks::take(bytes);
        std::memset(block, int(bytes & 0xFF), bytes);
        blocks.emplace_back(block, bytes);
    }
    for (const auto& [block, bytes] : blocks)
        formblocks::give(block, bytes);
    int servedFromShelves = 0;
    for (std::size_t bytes = 8 * 1024; bytes >= 8; bytes -= 8) {
        const std::size_t keptBefore = formblocks::keptBytes();
        void* block = formblocks::take(bytes);
        // A block from a shelf is one given back with this very size; any
        // other came from the general allocator.
        if (formblocks::keptBytes() == keptBefore - bytes) {
            ++servedFromShelves;
            const auto was = std::find_if(blocks.begin(), blocks.end(), [block](const auto& b) { return b.first == block; });
            QVERIFY(was != blocks.end());
            QCOMPARE(was->second, bytes);
        } else {
            QCOMPARE(formblocks::keptBytes(), keptBefore);
        }
        std::memset(block, 0, bytes);
        ::operator delete(block);
    }
    if (blocksAreKept())
        QVERIFY(servedFromShelves > 0);
}

QTEST_GUILESS_MAIN(TestFormBlocks)
#include "tst_formblocks.moc"
