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

.PHONY: dist screenshots setup build build-native build-tsan build-windows build-fuzz test test-native test-tsan test-wine test-fuzz fuzz run bench bench-peer clean

setup:
	@bash scripts/setup.sh

$(SQLITE_MINGW)/libsqlite3.a: | setup
	bash scripts/sqlite-mingw.sh $(SQLITE_MINGW)

build: build-native build-tsan build-windows build-fuzz

build-native: setup
	cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=address,undefined
	cmake --build $(NATIVE) -j $(JOBS)

build-tsan: setup
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=thread
	cmake --build $(TSAN) -j $(JOBS)

build-windows: setup $(SQLITE_MINGW)/libsqlite3.a
	cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run.sh \
	  -DORVANE_SQLITE_DIR=$(CURDIR)/$(SQLITE_MINGW)
	cmake --build $(WINDOWS) -j $(JOBS)

# The libFuzzer harnesses (clang, AddressSanitizer and UBSan) in a build of their own.
build-fuzz: setup
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANE_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS)

test: build
	$(MAKE) --no-print-directory test-native test-tsan test-wine test-fuzz

test-native:
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(NATIVE) --output-on-failure

test-tsan:
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN) --output-on-failure

test-wine:
	bash scripts/wine-session.sh test ctest --test-dir $(WINDOWS) --output-on-failure

# Every committed seed once through its harness: a second or two.
test-fuzz:
	ctest --test-dir $(FUZZ) --output-on-failure

fuzz: build-fuzz
	bash scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_HARNESSES)

run: build-windows
	bash scripts/wine-session.sh run $(WINDOWS)

# The windows under Xvfb, captured from the screen into $(SCREENS)/*.png.
screenshots: build-windows
	ORVANE_XVFB=1 bash scripts/wine-session.sh screens $(WINDOWS) $(CURDIR)/$(SCREENS)

# The installer: build/dist/OrvaneSetup.exe (NSIS).
dist: build-windows
	bash scripts/make-installer.sh $(WINDOWS) $(BUILD)/dist/OrvaneSetup.exe

bench: build-windows
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)
	bash scripts/run-bench.sh $(RELEASE) $(WINDOWS)

# Against BleachBit on the same heavy browser profiles (installs it when missing); not part
# of `make test`.
bench-peer: build-windows
	bash scripts/bench-peer.sh $(WINDOWS)

clean:
	rm -rf $(BUILD)
