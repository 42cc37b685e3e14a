#include "common/freedobjectwatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimerEvent>

#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

// Qt's hooks for tools that follow objects (exported by QtCore, declared in
// a private header): slot 3 is called as each QObject is made, slot 4 as it
// is freed.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace {

constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;
constexpr int kFrames = 24;

struct Stack
{
    std::array<void*, kFrames> frames{};
    int depth = 0;
    long thread = 0;

    void take()
    {
        depth = ::backtrace(frames.data(), kFrames);
        thread = long(::syscall(SYS_gettid));
    }

    QString text() const
    {
        QString out = QStringLiteral("  on thread %1:\n").arg(thread);
        char** names = ::backtrace_symbols(frames.data(), depth);
        for (int i = 0; names && i < depth; ++i)
            out += QStringLiteral("    %1\n").arg(QString::fromLocal8Bit(names[i]));
        std::free(names);
        return out;
    }
};

struct Watched
{
    Stack made;
    Stack freed;
    bool alive = true;
};

// Left to the end of the process: Qt frees its last objects after every
// static of this file.
struct Watch
{
    std::mutex mutex;
    std::unordered_map<const void*, Watched> objects;
    QStringList found;
    quintptr previousAdd = 0;
    quintptr previousRemove = 0;
};
Watch* g_watch = nullptr;

void objectMade(QObject* object)
{
    Watched entry;
    entry.made.take();
    {
        std::lock_guard<std::mutex> lock(g_watch->mutex);
        g_watch->objects[object] = entry; // an address used again starts afresh
    }
    if (g_watch->previousAdd)
        reinterpret_cast<void (*)(QObject*)>(g_watch->previousAdd)(object);
}

void objectFreed(QObject* object)
{
    Stack freed;
    freed.take();
    {
        std::lock_guard<std::mutex> lock(g_watch->mutex);
        const auto it = g_watch->objects.find(object);
        if (it != g_watch->objects.end()) {
            it->second.alive = false;
            it->second.freed = freed;
        }
    }
    if (g_watch->previousRemove)
        reinterpret_cast<void (*)(QObject*)>(g_watch->previousRemove)(object);
}

// Called before each event is delivered: data holds the receiver, the event
// and where the result goes; true stops the delivery.
bool beforeDelivery(void** data)
{
    const QEvent* event = static_cast<const QEvent*>(data[1]);
    if (event->type() != QEvent::Timer)
        return false;
    Watched object;
    {
        std::lock_guard<std::mutex> lock(g_watch->mutex);
        const auto it = g_watch->objects.find(data[0]);
        if (it == g_watch->objects.end() || it->second.alive)
            return false;
        object = it->second;
    }
    Stack delivery;
    delivery.take();
    const QString report =
        QStringLiteral("timer %1 came for the object at %2, freed before:\nmade\n%3freed\n%4delivered\n%5")
            .arg(static_cast<const QTimerEvent*>(event)->timerId())
            .arg(quintptr(data[0]), 0, 16)
            .arg(object.made.text(), object.freed.text(), delivery.text());
    {
        std::lock_guard<std::mutex> lock(g_watch->mutex);
        g_watch->found << report;
    }
    // The timer stays with this thread's dispatcher: it would come again.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->unregisterTimer(static_cast<const QTimerEvent*>(event)->timerId());
    *static_cast<bool*>(data[2]) = false;
    return true;
}

} // namespace

void installFreedObjectWatch()
{
    if (g_watch || qtHookData[1] <= quintptr(kRemoveObjectHook))
        return; // already watching, or a Qt without these hooks
    g_watch = new Watch;
    void* first[1];
    ::backtrace(first, 1); // loads what backtrace() needs before any hook runs
    g_watch->previousAdd = qtHookData[kAddObjectHook];
    g_watch->previousRemove = qtHookData[kRemoveObjectHook];
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&objectFreed);
    QInternal::registerCallback(QInternal::EventNotifyCallback, &beforeDelivery);
}

QStringList takeEventsToFreedObjects()
{
    if (!g_watch)
        return QStringList();
    std::lock_guard<std::mutex> lock(g_watch->mutex);
    QStringList found;
    found.swap(g_watch->found);
    return found;
}
