/*
 * Tests the framework's object model and run time: reference counting, class records, casts,
 * ordered initializers, exception dispatch and the event loop. Small local classes feed the tests:
 * some report their destruction through references to counters, others carry class records that
 * form a parent and child pair plus one unrelated class. Initializers are registered by static
 * objects before main, so they are in place when a test runs the pass. The exit status and the
 * exception helper belong to the process, so the exception tests share a fixture that restarts the
 * run time around each test, and their tables reset it again before each row.
 */
#include <framework/ClassRecord.h>
#include <framework/Exceptions.h>
#include <framework/Object.h>
#include <framework/Runtime.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using fw::New;
using fw::Ref;
using fw::WeakPtr;

namespace {

// Counts its destructions, so a test sees exactly when the last Ref lets go.
class Probe : public fw::Object {
public:
    explicit Probe(int& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~Probe() override { ++m_destroyed; }

private:
    // A reference to the test's own counter, so the counter must be declared before, and outlive,
    // the last Ref to the probe.
    int& m_destroyed;
};

// Locks a weak reference to itself while it is being destroyed, as a handler
// that outlives its window's teardown would.
class SelfWatcher : public fw::Object {
public:
    SelfWatcher(int& destroyed, std::optional<bool>& sawItself)
        : m_destroyed(destroyed)
        , m_sawItself(sawItself)
    {
    }
    ~SelfWatcher() override
    {
        // The destructor body runs before members are destroyed, so self is still a usable WeakPtr
        // here, while the last Ref has already gone. lock() must give nil; a new Ref would bring
        // back an object that is half torn down.
        m_sawItself = bool(self.lock());
        ++m_destroyed;
    }
    // Set from outside once New has returned. Being weak, it adds no owner, so the object can
    // still die with the test's Ref.
    WeakPtr<SelfWatcher> self;

private:
    int& m_destroyed;
    // Stays empty until the destructor runs, which tells "never destroyed" apart from "destroyed
    // and saw nil".
    std::optional<bool>& m_sawItself;
};

class Shape : public fw::Object {
    FW_OBJECT(Shape)
public:
    // Bound to the "Size" property in the class definition below, which is what gives that
    // property a setter; "Name" is declared without one.
    void SetSize(int32_t size) { m_size = size; }

private:
    int32_t m_size { 0 };
};

class Circle : public Shape {
    FW_OBJECT(Circle)
};

class Stone : public fw::Object {
    FW_OBJECT(Stone)
};

// The last macro argument is a run of statements that fill in the record through self. The true
// passed for "Untitled0" marks it hidden, and the order of the AddOperation calls is the order in
// which Operations() lists them.
FW_DEFINE_CLASS(Shape, "RuntimeTest.Shape", fw::Object, fw::Factory<Shape>(),
    self.AddOperation("Draw");
    self.AddOperation("Untitled0", true);
    self.AddProperty("Size", fw::ValueType::Int32, &Shape::SetSize);
    self.AddProperty("Name", fw::ValueType::String));

// "Size" is declared again with another type, Single where Shape has Int32, so a lookup shows by
// its type which of the two records answered.
FW_DEFINE_CLASS(Circle, "RuntimeTest.Circle", Shape, fw::Factory<Circle>(),
    self.AddProperty("Radius", fw::ValueType::Double);
    self.AddProperty("Size", fw::ValueType::Single));

// No factory: a class the run time cannot make.
FW_DEFINE_CLASS(Stone, "RuntimeTest.Stone", fw::Object, nullptr, (void)self);

}

TEST(Ref, CountsItsOwnersAndFreesWithTheLast)
{
    // Declared outside the block so that it outlives the probes and can be read after the last Ref
    // has left scope.
    int destroyed = 0;
    {
        auto first = New<Probe>(destroyed);
        EXPECT_EQ(first->RefCount(), 1);
        {
            Ref<Probe> copy = first;
            Ref<fw::Object> base = copy;
            // The three owners are first, copy and base; a Ref to the base class shares the same
            // count as one to the derived class.
            EXPECT_EQ(first->RefCount(), 3);
            EXPECT_EQ(base.get(), first.get());
        }
        EXPECT_EQ(first->RefCount(), 1);

        // Moving hands the reference over: first becomes nil and the count stays at 1 instead of
        // going to 2.
        Ref<Probe> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(moved->RefCount(), 1);
        // alias is moved itself, so the next line is a self-assignment. Releasing the old object
        // before retaining the new one would take the count from 1 to 0 and destroy the probe in
        // the middle of the assignment.
        auto const& alias = moved;
        moved = alias;
        EXPECT_EQ(moved->RefCount(), 1);
        EXPECT_EQ(destroyed, 0);

        // Overwriting a Ref lets go of what it held: the first probe dies here, and the second
        // when nullptr is assigned.
        moved = New<Probe>(destroyed);
        EXPECT_EQ(destroyed, 1);
        moved = nullptr;
        EXPECT_EQ(destroyed, 2);
        // Clearing a Ref that is already nil must do nothing, so the count of destroyed probes is
        // still 2 after the block.
        moved.clear();
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(WeakPtr, FollowsItsObjectWithoutKeepingItAlive)
{
    EXPECT_FALSE(WeakPtr<Probe>().lock());
    EXPECT_FALSE(WeakPtr<Probe>(nullptr).lock());

    int destroyed = 0;
    WeakPtr<Probe> weak;
    WeakPtr<Probe> copy;
    {
        auto strong = New<Probe>(destroyed);
        // Weak references that come and go must leave the shared link in place.
        for (int i = 0; i < 3; ++i) {
            WeakPtr<Probe> passing(strong.get());
            EXPECT_EQ(passing.lock().get(), strong.get());
        }
        weak = WeakPtr<Probe>(strong.get());
        copy = weak;
        // Both weak and copy point at the object now, yet only strong counts as an owner.
        EXPECT_EQ(strong->RefCount(), 1);
        {
            // A successful lock() returns a real owner, so the count is 2 until locked leaves its
            // block.
            auto locked = copy.lock();
            EXPECT_EQ(locked.get(), strong.get());
            EXPECT_EQ(strong->RefCount(), 2);
        }
        EXPECT_EQ(strong->RefCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(copy.lock());
    // The unchecked accessor must give null as well, not the address of the destroyed object.
    EXPECT_EQ(weak.unsafe_get(), nullptr);
}

TEST(WeakPtr, IsNilWhileItsObjectIsBeingDestroyed)
{
    int destroyed = 0;
    std::optional<bool> sawItself;
    {
        auto watcher = New<SelfWatcher>(destroyed, sawItself);
        // The weak reference needs the finished object's address, so it is set after New. The end
        // of the block then drops the only Ref and runs the destructor.
        watcher->self = WeakPtr<SelfWatcher>(watcher.get());
    }
    EXPECT_EQ(destroyed, 1);
    // An assertion that stops the test, since reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(sawItself.has_value());
    EXPECT_FALSE(*sawItself);
}

TEST(ClassRecord, KnowsItsAncestorsAndFindsPropertiesThroughThem)
{
    auto const& object = fw::Object::StaticRecord();
    auto const& shape = Shape::StaticRecord();
    auto const& circle = Circle::StaticRecord();
    auto const& stone = Stone::StaticRecord();

    EXPECT_EQ(circle.Name(), "RuntimeTest.Circle");
    EXPECT_EQ(circle.Parent(), &shape);
    EXPECT_EQ(shape.Parent(), &object);

    // A class counts as its own kind, and the relation only runs upwards: Circle is a Shape, but
    // Shape is not a Circle.
    struct {
        fw::ClassRecord const& record;
        fw::ClassRecord const& other;
        bool isA;
    } const lineage[] = {
        { circle, circle, true },
        { circle, shape, true },
        { circle, object, true },
        { shape, circle, false },
        { stone, shape, false },
        { object, shape, false },
    };
    for (auto const& row : lineage)
        EXPECT_EQ(row.record.IsA(row.other), row.isA) << row.record.Name() << " / " << row.other.Name();

    // Through the object, the record is the dynamic class's.
    Ref<fw::Object> asObject = New<Circle>();
    // Records are compared by address, which works because a class has a single record that
    // StaticRecord() returns by reference.
    EXPECT_EQ(&asObject->Record(), &circle);
    EXPECT_TRUE(asObject->IsA(shape));
    EXPECT_FALSE(asObject->IsA(stone));

    struct {
        fw::ClassRecord const& record;
        char const* name;
        std::optional<fw::ValueType> type;
    } const lookups[] = {
        { circle, "Radius", fw::ValueType::Double },
        { circle, "Name", fw::ValueType::String }, // the parent's
        { circle, "Size", fw::ValueType::Single }, // its own comes before the parent's
        { shape, "Size", fw::ValueType::Int32 },
        { shape, "Radius", std::nullopt },
        { circle, "Missing", std::nullopt },
        { circle, "", std::nullopt },
    };
    for (auto const& row : lookups) {
        auto const* property = row.record.FindProperty(row.name);
        // Stops the test on a mismatch, so the checks below never dereference an empty type for a
        // property that was found against expectation.
        ASSERT_EQ(property != nullptr, row.type.has_value()) << row.record.Name() << "." << row.name;
        if (property) {
            EXPECT_EQ(property->name, row.name);
            EXPECT_EQ(property->type, *row.type) << row.record.Name() << "." << row.name;
        }
    }

    // The size is asserted first because the next lines index the list.
    ASSERT_EQ(shape.Operations().size(), 2u);
    EXPECT_EQ(shape.Operations()[0].name, "Draw");
    EXPECT_FALSE(shape.Operations()[0].hidden);
    EXPECT_TRUE(shape.Operations()[1].hidden);
    EXPECT_TRUE(shape.FindProperty("Size")->set);
    EXPECT_FALSE(shape.FindProperty("Name")->set);
}

TEST(ClassRecord, MakesObjectsOfItsOwnClassOnly)
{
    auto made = fw::RuntimeNewObject(Circle::StaticRecord());
    ASSERT_TRUE(made);
    EXPECT_EQ(&made->Record(), &Circle::StaticRecord());
    EXPECT_EQ(made->RefCount(), 1);
    // Stone was defined with a null factory, so asking its record for an object has to raise
    // instead of returning nil.
    EXPECT_THROW(Stone::StaticRecord().NewObject(), fw::RuntimeException);
}

TEST(Cast, KeepsNilAndTheRightClassAndRaisesForAWrongOne)
{
    // Nil has no class to be wrong about, so casting it gives nil and raises nothing.
    EXPECT_FALSE(fw::Cast<Shape>(Ref<fw::Object>()));

    Ref<fw::Object> circle = New<Circle>();
    EXPECT_EQ(fw::Cast<Shape>(circle).get(), circle.get());
    EXPECT_EQ(fw::Cast<Circle>(circle).get(), circle.get());
    // The Refs returned by the casts above were temporaries that died with their statements, so
    // the count is back to 1.
    EXPECT_EQ(circle->RefCount(), 1);

    struct {
        Ref<fw::Object> object;
        // Holds the target class inside the lambda, so rows that cast to different types fit in
        // one table.
        std::function<void(Ref<fw::Object> const&)> cast;
        char const* target;
    } const wrong[] = {
        { New<Shape>(), [](auto const& o) { fw::Cast<Circle>(o); }, "RuntimeTest.Circle" },
        { New<Stone>(), [](auto const& o) { fw::Cast<Shape>(o); }, "RuntimeTest.Shape" },
    };
    for (auto const& row : wrong) {
        try {
            row.cast(row.object);
            ADD_FAILURE() << row.object->Record().Name() << " was cast to " << row.target;
        } catch (fw::IllegalCastException const& e) {
            // The message has to name both sides, the object's actual class and the class asked
            // for.
            EXPECT_NE(e.Message().find(row.object->Record().Name()), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(row.target), std::string::npos) << e.Message();
        }
        // The row holds the only Ref; a higher count would mean the failed cast leaked a reference
        // while throwing.
        EXPECT_EQ(row.object->RefCount(), 1);
    }
}

namespace {

std::vector<std::string>& InitializerLog()
{
    // Built on first use, so the log exists whichever initializer asks for it first.
    static std::vector<std::string> log;
    return log;
}

struct OrderCase {
    char const* name;
    void (*run)();
};

// Declared ahead because the table takes the addresses of these functions while their bodies read
// the table. The initializer takes no argument, so the row number travels as a template parameter
// and must match the row's position.
template<int N>
void NoteRun();

// Registered in this order; the pass must run them sorted without regard to
// case, '_' before the letters as in lower case.
OrderCase const kOrderCases[] = {
    { "b.X", NoteRun<0> },
    { "A.y", NoteRun<1> },
    { "a.B_", NoteRun<2> },
    { "Zeta", NoteRun<3> },
    { "a.b", NoteRun<4> },
    { "_init", NoteRun<5> },
    { "B.a", NoteRun<6> },
};

template<int N>
void NoteRun()
{
    InitializerLog().push_back(kOrderCases[N].name);
}

// Static objects in one source file are constructed from top to bottom, so the names are
// registered in table order, which differs from the sorted order expected below.
fw::Detail::Registrar const kOrder0(kOrderCases[0].name, kOrderCases[0].run);
fw::Detail::Registrar const kOrder1(kOrderCases[1].name, kOrderCases[1].run);
fw::Detail::Registrar const kOrder2(kOrderCases[2].name, kOrderCases[2].run);
fw::Detail::Registrar const kOrder3(kOrderCases[3].name, kOrderCases[3].run);
fw::Detail::Registrar const kOrder4(kOrderCases[4].name, kOrderCases[4].run);
fw::Detail::Registrar const kOrder5(kOrderCases[5].name, kOrderCases[5].run);
fw::Detail::Registrar const kOrder6(kOrderCases[6].name, kOrderCases[6].run);

}

TEST(RuntimePerformInitializers, RunsEachInitializerOnceInCaseInsensitiveOrder)
{
    // Drops what an earlier pass logged, such as the second pass below when the test is repeated
    // in one process.
    InitializerLog().clear();
    fw::RuntimePerformInitializers();
    // Folded to lower case, '_' (0x5F) sorts before 'a' (0x61), so "_init" comes first; folded to
    // upper case it would follow "Zeta". "a.b" is a prefix of "a.B_" and so precedes it, and 'b'
    // puts both before "A.y".
    std::vector<std::string> const expected { "_init", "a.b", "a.B_", "A.y", "B.a", "b.X", "Zeta" };
    EXPECT_EQ(InitializerLog(), expected);
    // A class record built by an earlier pass stays the same record.
    auto const* before = &Circle::StaticRecord();
    fw::RuntimePerformInitializers();
    EXPECT_EQ(&Circle::StaticRecord(), before);
}

namespace {

int g_helperCalls = 0;

// Runs the routine and hands back a run-time exception as a pointer that keeps it alive past the
// catch block; null means the routine finished. Anything not derived from RuntimeException passes
// through to the caller.
std::exception_ptr CatchingHelper(void (*routine)(void*), void* argument)
{
    ++g_helperCalls;
    try {
        routine(argument);
    } catch (fw::RuntimeException const&) {
        return std::current_exception();
    }
    return nullptr;
}

class RuntimeExceptions : public testing::Test {
protected:
    void SetUp() override { Reset(nullptr); }
    void TearDown() override { Reset(nullptr); }

    // Restarting the run time brings the exit status back to 0, so a failure in one case does not
    // show up in the next. A null helper means dispatching without one.
    static void Reset(fw::ExceptionHelper helper)
    {
        fw::RuntimeInit();
        fw::RuntimeSetExceptionHelper(helper);
        g_helperCalls = 0;
    }
};

}

TEST_F(RuntimeExceptions, DispatchReportsWhatTheCallRaisesOnOneLine)
{
    // The same exception appears with and without a helper because both routes must end in the
    // same report. The int carries no text, so only the word "unhandled" can be expected for it.
    struct {
        char const* name;
        bool helper;
        std::function<void()> call;
        std::vector<std::string> line; // empty: the call succeeds
    } const cases[] = {
        { "nothing, through the helper", true, [] { }, { } },
        { "nothing, without a helper", false, [] { }, { } },
        { "NilObjectException, through the helper", true, [] { throw fw::NilObjectException("the socket is Nil"); },
            { "unhandled NilObjectException", "the socket is Nil" } },
        { "NilObjectException, without a helper", false, [] { throw fw::NilObjectException("the socket is Nil"); },
            { "unhandled NilObjectException", "the socket is Nil" } },
        { "IllegalCastException", true, [] { throw fw::IllegalCastException("Timer is not a Window"); },
            { "IllegalCastException", "Timer is not a Window" } },
        { "a message of two lines", true, [] { throw fw::UnsupportedFormatException("first\nsecond"); },
            { "UnsupportedFormatException", "first second" } },
        { "a standard exception the helper lets through", true, [] { throw std::runtime_error("out of paper"); },
            { "unhandled", "out of paper" } },
        { "a standard exception without a helper", false, [] { throw std::runtime_error("out of paper"); },
            { "unhandled", "out of paper" } },
        { "no exception class at all", true, [] { throw 42; }, { "unhandled" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.helper ? CatchingHelper : nullptr);
        int ran = 0;
        testing::internal::CaptureStderr();
        bool const ok = fw::Dispatch([&] {
            // Counted to show that the call is made exactly once, neither skipped nor run again
            // after it throws.
            ++ran;
            c.call();
        });
        auto const err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(ran, 1);
        EXPECT_EQ(g_helperCalls, c.helper ? 1 : 0);
        EXPECT_EQ(ok, c.line.empty());
        if (c.line.empty()) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(fw::RuntimeExit(), 0);
            continue;
        }
        // One newline in all, and that one at the end, means the report is a single complete line;
        // the break in "first\nsecond" must therefore have become a space.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.ends_with('\n')) << err;
        for (auto const& part : c.line)
            EXPECT_NE(err.find(part), std::string::npos) << "\"" << part << "\" not in: " << err;
        // Asked twice because reading the status must not clear it.
        EXPECT_NE(fw::RuntimeExit(), 0);
        EXPECT_NE(fw::RuntimeExit(), 0) << "the status holds until the run time starts again";
    }
}

TEST_F(RuntimeExceptions, UnhandledExceptionOfAnyKindPrintsOneLine)
{
    // The last row passes an empty exception_ptr, which std::rethrow_exception does not accept; it
    // must still yield one line and a failing status.
    struct {
        char const* name;
        std::exception_ptr raised;
        char const* part;
    } const cases[] = {
        { "a run-time exception", std::make_exception_ptr(fw::InvalidArgumentException("no such event")), "InvalidArgumentException: no such event" },
        { "an int", std::make_exception_ptr(7), "unhandled" },
        { "nil", std::exception_ptr(), "unhandled" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(nullptr);
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(fw::RuntimeUnhandledException(c.raised));
        auto const err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.part), std::string::npos) << err;
        EXPECT_NE(fw::RuntimeExit(), 0);
    }
}

TEST_F(RuntimeExceptions, TheEventLoopEndsOnQuitOrAnUnhandledException)
{
    struct {
        char const* name;
        std::function<void()> inLoop; // empty: fails before the loop starts
        int32_t status;
    } const cases[] = {
        { "Quit inside the loop", [] { fw::RuntimeQuit(); }, 0 },
        { "an exception inside the loop", [] { fw::Dispatch([] { throw fw::NilObjectException("late"); }); }, 1 },
        { "an exception before the loop", { }, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(CatchingHelper);
        QObject context; // takes the pending timers with it when the case ends
        bool watchdogFired = false;
        // Ends a loop that nothing else stopped. Its status 99 differs from the 0 and 1 the cases
        // expect, and its 3000 ms lie beyond the 2000 ms allowed below, so a hang fails instead of
        // blocking the run.
        QTimer::singleShot(3000, &context, [&] {
            watchdogFired = true;
            QCoreApplication::exit(99);
        });
        testing::internal::CaptureStderr();
        // A zero timer fires only once events are processed, so inLoop runs inside RuntimeRun.
        // With no inLoop the exception is dispatched first, and RuntimeRun then has to return
        // without waiting for the watchdog.
        if (c.inLoop)
            QTimer::singleShot(0, &context, c.inLoop);
        else
            fw::Dispatch([] { throw fw::NilObjectException("early"); });
        QElapsedTimer clock;
        clock.start();
        fw::RuntimeRun();
        // The text is dropped here, but the capture must be closed before the next case opens
        // another.
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(watchdogFired);
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(fw::RuntimeExit(), c.status);
    }

    // A quit outside the loop leaves Qt's own event loops working afterwards.
    Reset(nullptr);
    // No loop is running at this point. A quit left pending in Qt would make exec() below return
    // at once with a value other than the 5 the timer passes.
    fw::RuntimeQuit();
    QEventLoop loop;
    QTimer::singleShot(1, &loop, [&] { loop.exit(5); });
    EXPECT_EQ(loop.exec(), 5);
}
