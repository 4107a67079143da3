# The two everyday commands: `make run` plays the game, `make test` builds and
# runs every test. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Rebuilds reuse earlier compilations when ccache is installed.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
endif

.PHONY: all deps configure build run test bench soak fuzz clean release install package package-test

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/dorb-tumbo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/dorb-bench

soak: build
	$(BUILD)/dorb-soak --seed 7 --frames 2000000 --require-all-scenes

# Fuzzes the best-score loader and the cheat entry for FUZZ_SECONDS each,
# growing the corpora under tests/fuzz/corpus.
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps fuzz
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORB_FUZZ=ON \
	  -DDORB_BUILD_APP=OFF -DDORB_BUILD_TESTS=OFF -DDORB_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target dorb-fuzz-hiscore dorb-fuzz-cheat
	mkdir -p build-fuzz/new-hiscore build-fuzz/new-cheat
	build-fuzz/dorb-fuzz-hiscore -max_total_time=$(FUZZ_SECONDS) -max_len=64 build-fuzz/new-hiscore tests/fuzz/corpus/hiscore
	build-fuzz/dorb-fuzz-cheat -max_total_time=$(FUZZ_SECONDS) -max_len=32 build-fuzz/new-cheat tests/fuzz/corpus/cheat

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD)

# ---- Release build, install and the Debian package ----
# `make install PREFIX=/usr/local` (STRIP=1 strips the program, DESTDIR is
# honoured) and `make package` build in their own Release tree, only what is
# installed: no tests, no benchmarks.
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local
STRIP ?=

$(RELEASE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DDORB_BUILD_TESTS=OFF -DDORB_BUILD_BENCH=OFF $(CMAKE_FLAGS)

release: deps $(RELEASE_BUILD)/CMakeCache.txt
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target dorb-installables

install: release
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX) $(if $(STRIP),--strip)

# Writes $(RELEASE_BUILD)/dorb-tumbo_VERSION_ARCH.deb, every date in it the
# last commit's, so the same commit packs to the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
package: release
	cd $(RELEASE_BUILD) && cpack -G DEB

# Checks that package: control fields, files, --version, lintian.
package-test: package
	packaging/check-deb.sh $(RELEASE_BUILD) $$(ls -t $(RELEASE_BUILD)/dorb-tumbo_*.deb | head -n1)
