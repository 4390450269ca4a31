#include "ScriptWatch.h"

#include <lua.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace appcore::scriptwatch {
namespace {

// The signal that asks a thread to arm its evaluation. Ignored by default, so
// a stray one does nothing; nothing else in the program uses it.
constexpr int kArmSignal = SIGURG;
constexpr auto kTick = std::chrono::milliseconds(100);
// The ticks an evaluation runs unarmed: a page of 20,000 entries (0.3-0.5 s)
// armed at the second tick made its lines with every instruction traced.
constexpr int kTicksBeforeArming = 10;

// A thread's evaluation in one word, so the watch and the thread agree on it
// with single atomic steps: the evaluation's serial (high 32 bits), its state
// (3 bits) and how many host functions the thread is inside (the rest).
enum State : std::uint64_t { kIdle = 0, kRunning = 1, kRequested = 2, kSignalled = 3, kArmed = 4 };
constexpr int kStateShift = 29;
constexpr std::uint64_t kDepthMask = (std::uint64_t(1) << kStateShift) - 1;
constexpr std::uint64_t kStateMask = std::uint64_t(7) << kStateShift;

State StateOf(std::uint64_t word) { return State((word & kStateMask) >> kStateShift); }
std::uint64_t DepthOf(std::uint64_t word) { return word & kDepthMask; }
std::uint32_t SerialOf(std::uint64_t word) { return std::uint32_t(word >> 32); }
std::uint64_t WithState(std::uint64_t word, State state) { return (word & ~kStateMask) | (std::uint64_t(state) << kStateShift); }
std::uint64_t Word(std::uint32_t serial, State state) { return (std::uint64_t(serial) << 32) | (std::uint64_t(state) << kStateShift); }

struct Slot {
    pthread_t thread = pthread_self();
    std::atomic<std::uint64_t> word{0};
    // Written by the thread before its word says it is running; read by the signal
    // handler on the same thread, and so never at the same time.
    lua_State* state = nullptr;
    ArmHook arm = nullptr;
    volatile std::sig_atomic_t armed = 0;
    std::uint32_t serial = 0;
    std::uint32_t seenSerial = 0; // the watch's: the evaluation it saw at its last tick
    int ticksSeen = 0;            // the watch's: the ticks since it first saw that evaluation
    int nesting = 0;              // evaluations of this thread under way
};

struct Registry {
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    std::atomic<bool> sleeping{false};
    std::vector<Slot*> watched;
    bool signalUsable = false;
};

// Never destroyed: the watch thread runs to the program's end.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// The thread's slot, listed with the watch while the thread lives.
struct SlotHolder {
    Slot* slot = nullptr;
    ~SlotHolder()
    {
        if (!slot)
            return;
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        std::erase(registry.watched, slot);
        delete slot;
    }
};
thread_local SlotHolder holder;
// Read by the signal handler: set before the thread's first evaluation begins.
thread_local Slot* volatile currentSlot = nullptr;

void ArmNow(Slot* slot)
{
    slot->arm(slot->state);
    slot->armed = 1;
}

void OnArmSignal(int)
{
    const int savedErrno = errno;
    Slot* slot = currentSlot;
    if (slot) {
        const std::uint64_t word = slot->word.load();
        if (StateOf(word) == kSignalled) {
            ArmNow(slot);
            slot->word.store(WithState(word, kArmed));
        }
    }
    errno = savedErrno;
}

// A signal is on its way to this thread (its word says so) and the
// thread is about to do what a signal may break: take the signal now. The
// watch sends it under the registry's lock, so once the lock is had the
// signal is either handled or waiting.
void TakeSignal(Slot* slot)
{
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, kArmSignal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &only, &before);
    { std::lock_guard lock(TheRegistry().mutex); }
    const timespec none{0, 0};
    while (sigtimedwait(&only, nullptr, &none) < 0 && errno == EINTR) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::uint64_t word = slot->word.load();
    while (StateOf(word) == kSignalled) {
        if (slot->word.compare_exchange_weak(word, WithState(word, kArmed))) {
            ArmNow(slot);
            break;
        }
    }
}

void WatchLoop()
{
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.mutex);
    for (;;) {
        bool busy = false;
        for (Slot* slot : registry.watched) {
            std::uint64_t word = slot->word.load();
            if (StateOf(word) != kRunning) {
                busy = busy || StateOf(word) != kIdle;
                continue;
            }
            busy = true;
            if (SerialOf(word) != slot->seenSerial) {
                slot->seenSerial = SerialOf(word);
                slot->ticksSeen = 0;
                continue;
            }
            if (++slot->ticksSeen < kTicksBeforeArming)
                continue;
            // Running since the last tick at least.
            if (DepthOf(word) == 0) {
                if (registry.signalUsable && slot->word.compare_exchange_strong(word, WithState(word, kSignalled)))
                    pthread_kill(slot->thread, kArmSignal);
            } else {
                slot->word.compare_exchange_strong(word, WithState(word, kRequested));
            }
        }
        if (busy) {
            registry.wake.wait_for(lock, kTick);
            continue;
        }
        // Nothing under way: sleep until an evaluation begins. The flag is
        // raised before the slots are looked at again, and a beginning
        // evaluation marks its slot before it reads the flag, so one of the
        // two always sees the other.
        registry.sleeping.store(true);
        for (Slot* slot : registry.watched)
            busy = busy || StateOf(slot->word.load()) != kIdle;
        if (!busy) {
            registry.wake.wait(lock, [&] { return registry.woken; });
            registry.woken = false;
        }
        registry.sleeping.store(false);
    }
}

void StartWatch()
{
    Registry& registry = TheRegistry();
    struct sigaction current {};
    sigaction(kArmSignal, nullptr, &current);
    // A handler of someone else's stays; evaluations are then armed at once.
    if (!(current.sa_flags & SA_SIGINFO)
        && (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)) {
        struct sigaction action {};
        action.sa_handler = OnArmSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        registry.signalUsable = sigaction(kArmSignal, &action, nullptr) == 0;
    }
    std::thread(WatchLoop).detach();
}

Slot* ThisThreadSlot()
{
    if (!holder.slot) {
        static std::once_flag started;
        std::call_once(started, StartWatch);
        auto* slot = new Slot;
        {
            Registry& registry = TheRegistry();
            std::lock_guard lock(registry.mutex);
            registry.watched.push_back(slot);
        }
        holder.slot = slot;
        currentSlot = slot;
    }
    return holder.slot;
}

} // namespace

Evaluation::Evaluation(lua_State* L, ArmHook arm, bool armAtOnce)
{
    Slot* slot = ThisThreadSlot();
    if (slot->nesting++ > 0) {
        // An evaluation called from a host function: the scripts run again.
        m_nested = true;
        if (L != slot->state) {
            m_otherState = L; // another interpreter of the thread is counted as it goes
            arm(L);
        }
        m_leftHost = LeaveHost();
        return;
    }
    slot->state = L;
    slot->arm = arm;
    slot->armed = 0;
    if (armAtOnce || !TheRegistry().signalUsable) {
        ArmNow(slot);
        slot->word.store(Word(++slot->serial, kArmed));
        return;
    }
    const std::uint64_t before = slot->word.exchange(Word(++slot->serial, kRunning));
    if (StateOf(before) == kSignalled)
        TakeSignal(slot);
    Registry& registry = TheRegistry();
    if (registry.sleeping.load()) {
        std::lock_guard lock(registry.mutex);
        registry.woken = true;
        registry.wake.notify_one();
    }
}

Evaluation::~Evaluation()
{
    Slot* slot = holder.slot;
    --slot->nesting;
    if (m_nested) {
        if (m_otherState)
            lua_sethook(m_otherState, nullptr, 0, 0);
        if (m_leftHost)
            EnterHost();
        return;
    }
    const std::uint64_t before = slot->word.exchange(Word(slot->serial, kIdle));
    if (StateOf(before) == kSignalled)
        TakeSignal(slot); // arms, to be disarmed below
    if (slot->armed)
        lua_sethook(slot->state, nullptr, 0, 0);
    slot->armed = 0;
}

void EnterHost()
{
    Slot* slot = holder.slot;
    if (!slot)
        return;
    std::uint64_t word = slot->word.load();
    for (;;) {
        const State state = StateOf(word);
        if (state == kSignalled) {
            TakeSignal(slot);
            word = slot->word.load();
            continue;
        }
        const bool armHere = state == kRequested;
        const std::uint64_t next = (armHere ? WithState(word, kArmed) : word) + 1;
        if (slot->word.compare_exchange_weak(word, next)) {
            if (armHere)
                ArmNow(slot);
            return;
        }
    }
}

bool LeaveHost()
{
    Slot* slot = holder.slot;
    if (!slot)
        return false;
    std::uint64_t word = slot->word.load();
    for (;;) {
        if (DepthOf(word) == 0)
            return false;
        const bool armHere = StateOf(word) == kRequested;
        const std::uint64_t next = (armHere ? WithState(word, kArmed) : word) - 1;
        if (slot->word.compare_exchange_weak(word, next)) {
            if (armHere)
                ArmNow(slot);
            return true;
        }
    }
}

bool IsArmed()
{
    return holder.slot && holder.slot->armed;
}

} // namespace appcore::scriptwatch
