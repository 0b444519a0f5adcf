# The two commands of the README: `make run` and `make test`.
# Both install what is missing first, then configure and build. `make web` builds the browser
# page, $(WEB_BUILD_DIR)/tandrel.html.

BUILD_DIR      ?= build
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
WEB_BUILD_DIR  ?= build-web
FUZZ_SECONDS   ?= 300
JOBS           ?= $(shell nproc)
CMAKE_FLAGS    ?=
# The benchmarks are built by `make bench` only, which turns them on in $(BUILD_DIR).
BENCHMARKS     ?= OFF

export LANG := C.UTF-8
export LC_ALL := C.UTF-8
# emscripten's tools find the JavaScript parser that Debian packages apart from them here.
export NODE_PATH := /usr/share/nodejs

.PHONY: run test deps build build-asan web test-plain test-asan test-web bench bench-web fuzz package \
        format format-check clean

run: build
	@scripts/run-tandrel $(BUILD_DIR)/src/app/tandrel

test: test-plain test-asan test-web

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTANDREL_WARNINGS_AS_ERRORS=ON -DTANDREL_BENCHMARKS=$(BENCHMARKS) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTANDREL_SANITIZE=ON \
	  -DTANDREL_WARNINGS_AS_ERRORS=ON -DTANDREL_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)

# The engine compiled to WebAssembly, its tests run under node. The page's own test compares
# its sheet with the plain build's program.
web: deps
	emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTANDREL_WARNINGS_AS_ERRORS=ON -DTANDREL_DESKTOP_PROGRAM=$(CURDIR)/$(BUILD_DIR)/src/app/tandrel
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The page is driven in Debian's Chromium: npm brings only the driver, never a browser.
web/node_modules: web/package.json web/package-lock.json
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	touch $@

test-plain: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

test-web: build web web/node_modules
	cd $(WEB_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	$(MAKE) build BENCHMARKS=ON
	scripts/run-benchmarks $(BUILD_DIR)

# The browser page: opening it, and its first sheet of 1000 exercises, timed in Chromium.
bench-web: web web/node_modules
	node web/bench-page.js $(WEB_BUILD_DIR)/tandrel.html

# The libFuzzer harnesses, built with clang, each run for FUZZ_SECONDS; not part of `make test`.
fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTANDREL_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# The Debian package of the plain build, in $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR) $(WEB_BUILD_DIR)
