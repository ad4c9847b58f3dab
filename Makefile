# Orvane: `make run` starts the program under Wine, `make test` runs every test.
# Both install what is missing on a fresh Debian 12 machine first.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
NATIVE := $(BUILD)/native
TSAN := $(BUILD)/tsan
WINDOWS := $(BUILD)/windows
RELEASE := $(BUILD)/native-release
SQLITE_MINGW := $(BUILD)/sqlite-mingw
FUZZ := $(BUILD)/fuzz
# `make fuzz`: seconds per harness, and which harnesses (all when empty).
FUZZ_SECONDS ?= 600
FUZZ_HARNESSES ?=

SCREENS := $(BUILD)/screens
# Each stage of `make test` says how long it took; the times are summed up at the end.
STAGE_TIMES := $(BUILD)/stage-times.txt
STAGE_BEGIN = @mkdir -p $(BUILD) && date +%s > $(BUILD)/.stage-$@
STAGE_END = @echo "$@ $$(( $$(date +%s) - $$(cat $(BUILD)/.stage-$@) ))" | awk '{printf "%-14s %6d s\n", $$1, $$2}' \
  | tee -a $(STAGE_TIMES)

.PHONY: dist screenshots setup build build-native build-tsan build-windows build-fuzz test test-native test-tsan test-wine test-fuzz fuzz run bench bench-peer clean

setup:
	$(STAGE_BEGIN)
	@bash scripts/setup.sh
	$(STAGE_END)

$(SQLITE_MINGW)/libsqlite3.a: | setup
	@mkdir -p $(BUILD) && date +%s > $(BUILD)/.stage-sqlite-mingw
	bash scripts/sqlite-mingw.sh $(SQLITE_MINGW)
	@echo "sqlite-mingw $$(( $$(date +%s) - $$(cat $(BUILD)/.stage-sqlite-mingw) ))" \
	  | awk '{printf "%-14s %6d s\n", $$1, $$2}' | tee -a $(STAGE_TIMES)

build: build-native build-tsan build-windows build-fuzz

# The tests (and the replay of the fuzz seeds) under AddressSanitizer and UBSan.
build-native: setup
	$(STAGE_BEGIN)
	cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=address,undefined
	cmake --build $(NATIVE) -j $(JOBS)
	$(STAGE_END)

# ThreadSanitizer wants some optimisation; -O1 finds the same races as -O2 and builds faster.
build-tsan: setup
	$(STAGE_BEGIN)
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
	  -DORVANE_SANITIZE=thread
	cmake --build $(TSAN) -j $(JOBS)
	$(STAGE_END)

build-windows: setup $(SQLITE_MINGW)/libsqlite3.a
	$(STAGE_BEGIN)
	cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run.sh \
	  -DORVANE_SQLITE_DIR=$(CURDIR)/$(SQLITE_MINGW)
	cmake --build $(WINDOWS) -j $(JOBS)
	$(STAGE_END)

# The libFuzzer harnesses (clang, AddressSanitizer and UBSan) in a build of their own, for
# `make fuzz`; `make test` replays their seeds through the native build.
build-fuzz:
	@bash scripts/setup.sh fuzz
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS)

test:
	@mkdir -p $(BUILD) && rm -f $(STAGE_TIMES)
	$(MAKE) --no-print-directory build-native build-tsan build-windows
	$(MAKE) --no-print-directory test-native test-tsan test-wine
	@echo "== time of each stage"; cat $(STAGE_TIMES); \
	  awk '{s += $$2} END {printf "%-14s %6.0f s\n", "total", s}' $(STAGE_TIMES)

# The native tests work on in-memory ports (their database copies have names of their own), so
# they run side by side; the Wine tests share one prefix and one display, one after the other.
test-native:
	$(STAGE_BEGIN)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)
	$(STAGE_END)

test-tsan:
	$(STAGE_BEGIN)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN) --output-on-failure -j $(JOBS)
	$(STAGE_END)

test-wine:
	$(STAGE_BEGIN)
	bash scripts/wine-session.sh test ctest --test-dir $(WINDOWS) --output-on-failure
	$(STAGE_END)

# Every committed seed once through its libFuzzer harness (`make test` does the same through
# the native build).
test-fuzz: build-fuzz
	ctest --test-dir $(FUZZ) --output-on-failure

fuzz: build-fuzz
	bash scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_HARNESSES)

run: build-windows
	cmake --build $(WINDOWS) -j $(JOBS) --target orvane-screens
	bash scripts/wine-session.sh run $(WINDOWS)

# The windows under Xvfb, captured from the screen into $(SCREENS)/*.png.
screenshots: build-windows
	cmake --build $(WINDOWS) -j $(JOBS) --target orvane-screens
	ORVANE_XVFB=1 bash scripts/wine-session.sh screens $(WINDOWS) $(CURDIR)/$(SCREENS)

# The installer: build/dist/OrvaneSetup.exe (NSIS).
dist: build-windows
	bash scripts/make-installer.sh $(WINDOWS) $(BUILD)/dist/OrvaneSetup.exe

# The benchmarks are built here only: the test builds leave them out.
bench: build-windows
	cmake --build $(WINDOWS) -j $(JOBS) --target benches
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target benches
	bash scripts/run-bench.sh $(RELEASE) $(WINDOWS)

# Against BleachBit on the same heavy browser profiles (installs it when missing); not part
# of `make test`.
bench-peer: build-windows
	cmake --build $(WINDOWS) -j $(JOBS) --target peer_floor
	bash scripts/bench-peer.sh $(WINDOWS)

clean:
	rm -rf $(BUILD)
