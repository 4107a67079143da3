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

# `make libretro` builds the RetroArch core, dorb_tumbo_libretro.so.
.PHONY: all deps configure build run test bench libretro soak fuzz clean web web-site web-test web-test-run serve \
  release install package package-test

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the game alone: no tests, no sanitizer copy of the core.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target dorb-tumbo
	$(BUILD)/dorb-tumbo

libretro: configure
	cmake --build $(BUILD) -j $(JOBS) --target dorb_tumbo_libretro

# Every test: ctest's entries side by side, then the browser build played in
# headless Chromium. Both builds come first, so only tests are timed here.
test: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test-run

# The browser game and the board server on 127.0.0.1:8080 (SERVE_LISTEN), its
# data (SQLite) under the build folder: the game at /, the board at /board,
# the API at /api.
SERVE_LISTEN ?= 127.0.0.1:8080
serve: web
	cmake --build $(BUILD) -j $(JOBS) --target dorb-board
	$(BUILD)/dorb-board --data $(BUILD)/board-data --listen $(SERVE_LISTEN) --site $(WEB_SITE)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target dorb-bench
	$(BUILD)/dorb-bench

soak: configure
	cmake --build $(BUILD) -j $(JOBS) --target dorb-soak
	$(BUILD)/dorb-soak --seed 7 --frames 2000000 --require-all-scenes

# Fuzzes the best-score loader, the cheat entry, the replay loader, the hall's index, the
# board's request checks and JSON bodies and the game's reading of the board's answers
# for FUZZ_SECONDS each,
# growing the corpora under tests/fuzz/corpus.
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps fuzz
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORB_FUZZ=ON \
	  -DDORB_BUILD_APP=OFF -DDORB_BUILD_TESTS=OFF -DDORB_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target dorb-fuzz-hiscore dorb-fuzz-cheat dorb-fuzz-replay dorb-fuzz-hall \
	  dorb-fuzz-board_fields dorb-fuzz-board_json dorb-fuzz-board_answers
	mkdir -p build-fuzz/new-hiscore build-fuzz/new-cheat build-fuzz/new-replay build-fuzz/new-hall \
	  build-fuzz/new-board_fields build-fuzz/new-board_json build-fuzz/new-board_answers
	build-fuzz/dorb-fuzz-hiscore -max_total_time=$(FUZZ_SECONDS) -max_len=64 build-fuzz/new-hiscore tests/fuzz/corpus/hiscore
	build-fuzz/dorb-fuzz-cheat -max_total_time=$(FUZZ_SECONDS) -max_len=32 build-fuzz/new-cheat tests/fuzz/corpus/cheat
	build-fuzz/dorb-fuzz-replay -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/new-replay tests/fuzz/corpus/replay
	build-fuzz/dorb-fuzz-hall -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/new-hall tests/fuzz/corpus/hall
	build-fuzz/dorb-fuzz-board_fields -max_total_time=$(FUZZ_SECONDS) -max_len=512 build-fuzz/new-board_fields \
	  tests/fuzz/corpus/board_fields
	build-fuzz/dorb-fuzz-board_json -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/new-board_json \
	  tests/fuzz/corpus/board_json
	build-fuzz/dorb-fuzz-board_answers -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build-fuzz/new-board_answers \
	  tests/fuzz/corpus/board_answers

# The browser build: the core and web/ compiled by emscripten into a static
# folder (index.html, page.js, board.js, dorb.js, dorb.wasm, the worker, the
# manifest and the icons) that any web server serves.
WEB_BUILD ?= build-web
WEB_SITE := $(WEB_BUILD)/site
# The whole core and the session (every source under src/ but the Qt front
# end, the RetroArch core and the desktop's best-score file) and the browser
# front end, which keeps the best score and the settings in local storage.
# Built for size (-Os, -flto, which lets the linker drop and fold code
# across files, the small allocator, -Oz at the link, binaryen's passes run
# until they shrink nothing more): the whole site must
# stay under 200 KB gzipped, and a frame still costs well under a
# millisecond. After changing these flags,
# remove $(WEB_BUILD)/obj: objects are remade only when their sources change.
# The page comes with the online board (web/board_link.cpp: ranked games,
# the board's pages); WEB_BOARD=off builds it without, its board entries
# saying there is none (the board costs about 14 KB gzipped).
WEB_BOARD ?= on
WEB_FRONT := web/main.cpp web/dom_keys.cpp $(if $(filter on,$(WEB_BOARD)),web/board_link.cpp,web/board_off.cpp)
# Made anew when WEB_BOARD changes: what depends on it is made again.
WEB_BOARD_STAMP := $(WEB_BUILD)/obj/board-$(WEB_BOARD)
WEB_SOURCES := $(sort $(shell find src -name '*.cpp' -not -path 'src/app/*' -not -path 'src/about/*' -not -path 'src/libretro/*' -not -name 'hiscore_file.cpp')) \
  $(WEB_FRONT)
WEB_OBJECTS := $(patsubst %.cpp,$(WEB_BUILD)/obj/%.o,$(WEB_SOURCES))
WEB_CXXFLAGS := -std=c++20 -Os -flto -fno-exceptions -msimd128 -msse2 -Wall -Wextra -Isrc -MMD -MP \
  $(if $(filter on,$(WEB_BOARD)),,-DDORB_WITHOUT_BOARD)
# The name of each exported function: the first one on its line (the return
# type holds no parenthesis, so the match cannot run into the body).
WEB_EXPORTS := $(shell sed -n 's/^EMSCRIPTEN_KEEPALIVE [[:alnum:]_ *]* \**\(dorb_[a-z_]*\)[^a-z_].*/_\1/p' $(WEB_FRONT) | paste -sd, -)
WEB_LDFLAGS := -Oz -flto -sMALLOC=emmalloc -sTEXTDECODER=2 -sINCOMING_MODULE_JS_API=arguments,postRun,print,printErr -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFILESYSTEM=0 \
  -sEXPORTED_FUNCTIONS=_main,$(WEB_EXPORTS) -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8 \
  -sBINARYEN_EXTRA_PASSES=--converge
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web: configure
	@scripts/install-deps web
	cmake --build $(BUILD) -j $(JOBS) --target dorb-icons
	$(MAKE) --no-print-directory -j $(JOBS) web-site
	@scripts/web-size $(WEB_SITE)

# The icons of the installed page, painted by the desktop's icon painter and
# recompressed by zopflipng, checked to show the same pixels.
WEB_ICON_SIZES := 48 128 192 512
WEB_ICONS := $(foreach n,$(WEB_ICON_SIZES),$(WEB_SITE)/icons/icon-$(n).png)
# Every file of the site but the service worker, which lists them; the build's
# name is a digest of them all, written into the page, its script and the worker.
# The board's script (board.js) only in a page built with the board.
WEB_BOARD_JS := $(if $(filter on,$(WEB_BOARD)),board.js)
WEB_STATIC := $(WEB_SITE)/dorb.js $(WEB_SITE)/dorb.wasm $(WEB_BUILD)/stage/index.html \
  $(WEB_BUILD)/stage/page.js $(addprefix $(WEB_SITE)/,$(WEB_BOARD_JS)) $(WEB_SITE)/manifest.webmanifest $(WEB_ICONS)

web-site: $(WEB_SITE)/sw.js

# The worker's list is checked as JavaScript: a worker that does not parse
# never installs, and the page is then never kept for offline play.
$(WEB_SITE)/sw.js: $(WEB_STATIC) web/sw.js
	@build=$$(cat $(WEB_STATIC) | sha256sum | cut -c1-16); \
	  sed "s/@BUILD@/$$build/" $(WEB_BUILD)/stage/index.html > $(WEB_SITE)/index.html; \
	  sed "s/@BUILD@/$$build/" $(WEB_BUILD)/stage/page.js > $(WEB_SITE)/page.js; \
	  files="'./', 'index.html', 'page.js', $(foreach f,$(WEB_BOARD_JS),'$(f)',) 'dorb.js', 'dorb.wasm', 'manifest.webmanifest'"; \
	  for n in $(WEB_ICON_SIZES); do files="$$files, 'icons/icon-$$n.png'"; done; \
	  sed -e "s/@BUILD@/$$build/" -e "s|@FILES@|$$files|" web/sw.js > $(WEB_BUILD)/stage/sw.js; \
	  $(WEB_JS_MIN) $(WEB_BUILD)/stage/sw.js > $@ && node --check $@ || { rm -f $@; exit 1; }; \
	  echo "web build $$build"

$(WEB_BUILD)/stage/%: web/%
	@mkdir -p $(dir $@)
	cp $< $@

# The page's scripts are served minified by terser: comments and blanks
# dropped, local names shortened, expressions folded. Names other files use
# (the page's globals, every property such as window.dorbTest) are kept.
WEB_JS_MIN := terser --compress --mangle --ecma 2020

$(WEB_BUILD)/stage/page.js: web/page.js
	@mkdir -p $(dir $@)
	$(WEB_JS_MIN) $< > $@

# The page without its indentation, and without the board's script when it
# is built without the board.
$(WEB_BUILD)/stage/index.html: web/index.html $(WEB_BOARD_STAMP)
	@mkdir -p $(dir $@)
	sed -e 's/^[[:space:]]*//' $(if $(WEB_BOARD_JS),,-e '/<script src="board.js">/d') $< > $@

$(WEB_SITE)/board.js: web/board.js
	@mkdir -p $(dir $@)
	$(WEB_JS_MIN) $< > $@

$(WEB_SITE)/icons/icon-%.png: $(BUILD)/dorb-icons
	@mkdir -p $(WEB_BUILD)/icons $(dir $@)
	$(BUILD)/dorb-icons $(WEB_BUILD)/icons icon $*
	scripts/shrink-png $(WEB_BUILD)/icons/$*x$*/apps/icon.png $@

$(WEB_BUILD)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	em++ $(WEB_CXXFLAGS) -c $< -o $@

# A change of WEB_BOARD links the page again.
$(WEB_BOARD_STAMP):
	@mkdir -p $(dir $@)
	@rm -f $(WEB_BUILD)/obj/board-*
	@touch $@

# Every object is compiled with or without the board (DORB_WITHOUT_BOARD is
# on each one's command line, and the session reads it too): a change of
# WEB_BOARD compiles them all again.
$(WEB_OBJECTS): $(WEB_BOARD_STAMP)

# The runtime's JavaScript (dorb.js) goes through Closure Compiler (from npm,
# web/tools) at its advanced level, which shortens every name it sees all of.
# The page's objects that the EM_JS code of web/ calls (dorbPage.present,
# dorbBoard.perform, ...) are declared to it as externs, gathered from those
# sources, so their names stay; the module's exports keep theirs anyway.
WEB_CLOSURE := $(abspath web/tools/node_modules/.bin/google-closure-compiler)
WEB_EXTERNS := $(WEB_BUILD)/obj/page-externs.js

$(WEB_EXTERNS): $(WEB_FRONT) $(WEB_BOARD_STAMP)
	@mkdir -p $(dir $@)
	@grep -oh 'dorb[A-Z][A-Za-z]*\.[A-Za-z_]*' $(WEB_FRONT) | sort -u | \
	  awk -F. '!seen[$$1]++ { print "var " $$1 " = {};" } { print $$0 ";" }' > $@

$(WEB_SITE)/dorb.js: $(WEB_OBJECTS) $(WEB_BOARD_STAMP) $(WEB_EXTERNS)
	@mkdir -p $(WEB_SITE)
	EM_CLOSURE_COMPILER=$(WEB_CLOSURE) em++ $(WEB_LDFLAGS) --closure 1 --closure-args=--externs=$(abspath $(WEB_EXTERNS)) \
	  $(WEB_OBJECTS) -o $@

$(WEB_SITE)/dorb.wasm: $(WEB_SITE)/dorb.js

$(WEB_SITE)/%: web/%
	@mkdir -p $(WEB_SITE)
	cp $< $@

-include $(WEB_OBJECTS:.o=.d)

# Serves the browser build on 127.0.0.1 and plays it in headless Chromium,
# checking its screens against dorb-sim's.
web-test: web configure
	cmake --build $(BUILD) -j $(JOBS) --target dorb-sim
	$(MAKE) --no-print-directory web-test-run

# The browser test alone, over builds already made.
web-test-run:
	cd web/test && npm ci --no-audit --no-fund --loglevel=error
	cd web/test && DORB_SITE=$(abspath $(WEB_SITE)) DORB_SIM=$(abspath $(BUILD))/dorb-sim \
	  DORB_KEYS=$(abspath tests/golden/keys) DORB_BOARD=$(abspath $(BUILD))/dorb-board DORB_WEB_BOARD=$(WEB_BOARD) \
	  node --test --test-reporter=tap web.test.mjs board.test.mjs ranked.test.mjs page_board.test.mjs

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(RELEASE_BUILD)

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

# Writes $(RELEASE_BUILD)/dorb-tumbo_VERSION_ARCH.deb (and the RetroArch core's
# libretro-dorb-tumbo_VERSION_ARCH.deb), every date in them the
# last commit's, so the same commit packs to the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
package: release
	cd $(RELEASE_BUILD) && cpack -G DEB

# Checks those packages: control fields, files, --version, lintian.
package-test: package
	packaging/check-deb.sh $(RELEASE_BUILD) $$(ls -t $(RELEASE_BUILD)/dorb-tumbo_*.deb | head -n1)
