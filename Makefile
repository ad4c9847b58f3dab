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

.PHONY: setup build build-native build-tsan build-windows test test-native test-tsan test-wine run bench bench-peer clean

setup:
	@bash scripts/setup.sh

$(SQLITE_MINGW)/libsqlite3.a: | setup
	bash scripts/sqlite-mingw.sh $(SQLITE_MINGW)

build: build-native build-tsan build-windows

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

test: build
	$(MAKE) --no-print-directory test-native test-tsan test-wine

test-native:
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(NATIVE) --output-on-failure

test-tsan:
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN) --output-on-failure

test-wine:
	bash scripts/wine-session.sh test ctest --test-dir $(WINDOWS) --output-on-failure

run: build-windows
	bash scripts/wine-session.sh run $(WINDOWS)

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
