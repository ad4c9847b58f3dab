// The owners of Win32 handles and COM: each resource is let go exactly once whatever moves,
// resets and hand-overs happen on the way, closing really frees the kernel object, and COM is
// uninitialised only by an owner whose initialisation succeeded.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/win32/scoped_win.h"

namespace orvane_test {
using namespace orvane;

namespace {

static_assert(!std::is_copy_constructible<ScopedKernelHandle>::value &&
                  !std::is_copy_assignable<ScopedKernelHandle>::value,
              "a copied handle would be closed twice");
static_assert(!std::is_copy_constructible<ScopedComPtr<IUnknown>>::value &&
                  !std::is_copy_assignable<ScopedComPtr<IUnknown>>::value,
              "a copied pointer would be released twice");

// Handles that are plain numbers, 0 meaning none; closing one counts.
struct CountedTraits {
  using Type = std::intptr_t;
  static Type Invalid() { return 0; }
  static void Close(Type h) { ++closes[h]; }
  static std::map<std::intptr_t, int> closes;
};
// The map is static and shared by every HandleKind, which is why the constructor below clears it.
std::map<std::intptr_t, int> CountedTraits::closes;

struct HandleKind {
  using Owner = ScopedHandle<CountedTraits>;
  using Raw = std::intptr_t;
  // The typed test makes a fresh Kind for each case, and clearing here keeps one case's close
  // counts from adding to the next.
  HandleKind() { CountedTraits::closes.clear(); }
  // For plain handles the raw value is the id itself, so id 0 is the invalid handle that Invalid
  // returns.
  Raw Make(int id) { return id; }
  Raw RawOf(int id) const { return id; }
  // An id that was never closed has no entry in the map and reads as 0.
  int Closes(int id) const {
    auto it = CountedTraits::closes.find(id);
    return it == CountedTraits::closes.end() ? 0 : it->second;
  }
};

// A COM object that counts its releases; it lives as long as the test, whatever its count.
class FakeObject : public IUnknown {
 public:
  // Only IID_IUnknown is answered, and the pointer handed out carries a reference of its own.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  // Every call is counted, but nothing is freed here. The object belongs to ComKind's unique_ptr,
  // so an extra release shows up as a count instead of freeing memory twice.
  ULONG STDMETHODCALLTYPE Release() override {
    ++releases;
    return static_cast<ULONG>(--refs);
  }
  int refs = 1;
  int releases = 0;
};

struct ComKind {
  using Owner = ScopedComPtr<IUnknown>;
  using Raw = IUnknown*;
  // Objects are kept by id for the whole case, so Closes can still read an object's release count
  // after its owner has let it go.
  std::map<int, std::unique_ptr<FakeObject>> objects;
  Raw Make(int id) {
    objects[id] = std::make_unique<FakeObject>();
    return objects[id].get();
  }
  Raw RawOf(int id) const { return id == 0 ? nullptr : objects.at(id).get(); }
  // Id 3 exists only in cases that made it. For the other cases count(id) is 0, so the id reads as
  // never released.
  int Closes(int id) const { return id == 0 || !objects.count(id) ? 0 : objects.at(id)->releases; }
};

// The typed suite runs every case once with counted handles and once with fake COM objects, so
// both owner templates must behave alike.
template <class Kind>
class ScopedOwner : public ::testing::Test {};
using OwnerKinds = ::testing::Types<HandleKind, ComKind>;
TYPED_TEST_SUITE(ScopedOwner, OwnerKinds);

// Resource 1 starts in `a`, 2 in `b`; 3 is made by the cases that need a third. Ids of 0
// mean "holds nothing".
TYPED_TEST(ScopedOwner, LetsEachResourceGoExactlyOnce) {
  using Kind = TypeParam;
  using Owner = typename Kind::Owner;
  // `run` acts on owners a (holding 1) and b (holding 2), and a_holds and b_holds are the ids each
  // must hold afterwards. Take "reset closes and takes another": 1 is closed during the step
  // ({0,1,0,0}), and after destruction 1, 2 and 3 are each closed once ({0,1,1,1}).
  struct Case {
    const char* what;
    void (*run)(Kind& k, Owner& a, Owner& b);
    int a_holds, b_holds;
    int closes_during[4];  // by id 0..3, right after the step
    int closes_after[4];   // by id, once both owners are gone
  };
  const Case cases[] = {
      {"destruction closes", [](Kind&, Owner&, Owner&) {}, 1, 2, {0, 0, 0, 0}, {0, 1, 1, 0}},
      {"move construction hands over",
       [](Kind&, Owner& a, Owner&) { Owner c(std::move(a)); }, 0, 2, {0, 1, 0, 0}, {0, 1, 1, 0}},
      {"move assignment closes what it replaces",
       [](Kind&, Owner& a, Owner& b) { a = std::move(b); }, 2, 0, {0, 1, 0, 0}, {0, 1, 1, 0}},
      {"move assignment into an empty owner",
       [](Kind&, Owner& a, Owner& b) {
         // The reset closes resource 1 itself, so the move assignment that follows lands in an
         // empty owner with nothing to close.
         a.reset();
         a = std::move(b);
       },
       2, 0, {0, 1, 0, 0}, {0, 1, 1, 0}},
      {"self-move keeps",
       [](Kind&, Owner& a, Owner&) {
         // The alias makes a move from a into itself. The row expects a to keep resource 1 and no
         // close to happen.
         Owner& same = a;
         a = std::move(same);
       },
       1, 2, {0, 0, 0, 0}, {0, 1, 1, 0}},
      {"moves round a third owner",
       [](Kind&, Owner& a, Owner& b) {
         // This is a swap through t. Each assignment lands in an owner that was just emptied, so
         // nothing is closed and afterwards a holds 2 and b holds 1.
         Owner t(std::move(a));
         a = std::move(b);
         b = std::move(t);
       },
       2, 1, {0, 0, 0, 0}, {0, 1, 1, 0}},
      {"reset closes and takes another",
       [](Kind& k, Owner& a, Owner&) { a.reset(k.Make(3)); }, 3, 2, {0, 1, 0, 0}, {0, 1, 1, 1}},
      {"reset to nothing", [](Kind&, Owner& a, Owner&) { a.reset(); }, 0, 2, {0, 1, 0, 0}, {0, 1, 1, 0}},
      {"release hands over without closing",
       [](Kind& k, Owner& a, Owner&) { EXPECT_EQ(a.release(), k.RawOf(1)); }, 0, 2, {0, 0, 0, 0},
       {0, 0, 1, 0}},
      {"put closes what it holds before the call fills it",
       [](Kind& k, Owner& a, Owner&) { *a.put() = k.Make(3); }, 3, 2, {0, 1, 0, 0}, {0, 1, 1, 1}},
  };
  // Each case gets its own Kind, so counts and fake objects never carry from one case into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kind k;
    {
      Owner a(k.Make(1));
      Owner b(k.Make(2));
      c.run(k, a, b);
      EXPECT_EQ(a.get(), k.RawOf(c.a_holds));
      EXPECT_EQ(b.get(), k.RawOf(c.b_holds));
      // The bool conversion must follow whether a still holds a resource.
      EXPECT_EQ(static_cast<bool>(a), c.a_holds != 0);
      for (int id = 0; id < 4; ++id) EXPECT_EQ(k.Closes(id), c.closes_during[id]) << "resource " << id;
    }
    // The block has ended, so the destructors of a and b have run. In the release case resource 1
    // stays at 0 because a had given it up before then.
    for (int id = 0; id < 4; ++id) EXPECT_EQ(k.Closes(id), c.closes_after[id]) << "resource " << id;
  }
}

TEST(ScopedHandle, ClosingAFileLetsAnotherOpenItExclusively) {
  wchar_t folder[MAX_PATH], path[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"osw", 0, path), 0u);
  // Share mode 0 asks for sole access, so the open fails while any handle to the file is still
  // open. That makes this lambda a probe for whether an owner still holds the file.
  auto open_exclusive = [&] {
    return ScopedFileHandle(
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  };
  {
    ScopedFileHandle held = open_exclusive();
    ASSERT_TRUE(held.valid());
    ScopedFileHandle second = open_exclusive();
    // The error is read right after the failed open, before later calls can replace it.
    const DWORD error = GetLastError();
    EXPECT_FALSE(second.valid()) << "the first owner still holds the file";
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ScopedFileHandle moved(std::move(held));
    // The move keeps the single kernel handle alive in `moved`, so the file stays locked until the
    // reset.
    EXPECT_FALSE(open_exclusive().valid()) << "a move keeps the file open";
    moved.reset();
    EXPECT_TRUE(open_exclusive().valid()) << "reset closed it";
  }
  EXPECT_TRUE(DeleteFileW(path));
}

TEST(ScopedHandle, TheLastOwnerOfANamedEventDestroysIt) {
  // The process id in the name keeps runs in different processes from sharing one event.
  const std::wstring name = L"orvane-scoped-event-" + std::to_wstring(GetCurrentProcessId());
  {
    ScopedKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    ASSERT_TRUE(event.valid());
    // This gives a second handle to the same named event, which lives as long as either handle is
    // open.
    ScopedKernelHandle opened(OpenEventW(SYNCHRONIZE, FALSE, name.c_str()));
    EXPECT_TRUE(opened.valid());
  }
  // Both scoped handles have closed, so nothing refers to the event any more and opening it by
  // name fails with ERROR_FILE_NOT_FOUND.
  ScopedKernelHandle after(OpenEventW(SYNCHRONIZE, FALSE, name.c_str()));
  const DWORD error = GetLastError();
  EXPECT_FALSE(after.valid()) << "both handles were closed, so the event is gone";
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// What an owner of COM (or OLE) reported and what it left, seen on a thread of its own that
// may already have COM in either model.
enum class Before { Nothing, SingleThreaded, MultiThreaded };

struct ComOutcome {
  // Both fields start at E_FAIL, so a thread that returned early leaves values no case expects.
  HRESULT result = E_FAIL;
  HRESULT probe = E_FAIL;  // a multi-threaded CoInitializeEx once the owner is gone
};

// The owner lives on a new thread so that the test thread's COM state is never touched.
template <class Scope>
ComOutcome RunOnFreshThread(Before before) {
  ComOutcome out;
  std::thread([&] {
    HRESULT pre = S_OK;
    if (before == Before::SingleThreaded) pre = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (before == Before::MultiThreaded) pre = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // If the thread's own initialisation fails, nothing is measured and the outcome keeps its
    // E_FAIL values.
    if (FAILED(pre)) return;
    {
      Scope scope;
      out.result = scope.result();
    }
    out.probe = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The probe and the thread's own initialisation are each undone here, so the thread ends with
    // COM balanced.
    if (SUCCEEDED(out.probe)) CoUninitialize();
    if (before != Before::Nothing) CoUninitialize();
  }).join();
  return out;
}

TEST(ScopedCom, UninitialisesOnlyWhatItInitialised) {
  struct Case {
    const char* what;
    ComOutcome (*run)(Before);
    Before before;
    bool succeeds;
    HRESULT probe;  // S_OK: no COM left; S_FALSE: still multi-threaded; RPC_E_CHANGED_MODE: still single
  };
  const Case cases[] = {
      {"COM on a thread without it", RunOnFreshThread<ScopedCom>, Before::Nothing, true, S_OK},
      {"COM on a single-threaded thread", RunOnFreshThread<ScopedCom>, Before::SingleThreaded, true,
       RPC_E_CHANGED_MODE},
      {"COM on a multi-threaded thread", RunOnFreshThread<ScopedCom>, Before::MultiThreaded, false, S_FALSE},
      {"OLE on a thread without it", RunOnFreshThread<ScopedOle>, Before::Nothing, true, S_OK},
      {"OLE on a single-threaded thread", RunOnFreshThread<ScopedOle>, Before::SingleThreaded, true,
       RPC_E_CHANGED_MODE},
      {"OLE on a multi-threaded thread", RunOnFreshThread<ScopedOle>, Before::MultiThreaded, false, S_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ComOutcome out = c.run(c.before);
    EXPECT_EQ(SUCCEEDED(out.result), c.succeeds) << std::hex << out.result;
    // An owner on a thread that is already multi-threaded fails with RPC_E_CHANGED_MODE. Its probe
    // of S_FALSE shows that it left the thread's own initialisation in place.
    if (!c.succeeds) {
      EXPECT_EQ(out.result, RPC_E_CHANGED_MODE) << std::hex << out.result;
    }
    EXPECT_EQ(out.probe, c.probe) << std::hex << out.probe;
  }
}

TEST(ScopedCom, NestedOwnersLeaveTheThreadWithoutCom) {
  HRESULT outer = E_FAIL, inner = E_FAIL, probe = E_FAIL;
  std::thread([&] {
    {
      ScopedCom first;
      outer = first.result();
      ScopedCom second;
      inner = second.result();
    }
    probe = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(probe)) CoUninitialize();
  }).join();
  EXPECT_EQ(outer, S_OK);
  // S_FALSE from the second owner is still a success, so that owner must uninitialise too. A probe
  // of S_OK shows that both initialisations were undone.
  EXPECT_EQ(inner, S_FALSE);
  EXPECT_EQ(probe, S_OK) << "each successful initialisation was balanced";
}

}  // namespace
}  // namespace orvane_test
