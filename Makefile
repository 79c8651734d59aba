# Everything a fresh Debian machine needs, then the build. `make run` builds
# the programs and opens the window; `make test` builds the tests and the
# benchmarks too and runs the whole suite. Each installs only what it needs:
# `make run` none of the tests' packages. The configurations are the presets
# of CMakePresets.json.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
PURE_BUILD ?= build-pure
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# CI treats warnings as errors; a local build only shows them.
WERROR     ?= $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 600

# What building, installing and running the programs need (make run, build,
# install): the compiler, the libraries, the fonts the window and its
# diagrams draw in, and Xvfb for make run where there is no display.
PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libxcb1-dev \
            fonts-liberation fonts-wqy-microhei xvfb xauth \
            libeigen3-dev libcli11-dev libtbb-dev libfmt-dev libexpected-dev zlib1g-dev
# What the tests and benchmarks add: GoogleTest and Google Benchmark (looked
# for only with BUILD_TESTING and TQ_BENCH), the window managers and X tools
# of the real-window tests, the report's 8-bit locales, the validators of the
# desktop entry and metainfo, and GNU parallel and Dask for the batch
# program's sharding.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev locales xdotool x11-utils imagemagick python3 time \
                 openbox fluxbox appstream desktop-file-utils parallel python3-distributed
# bench/batch_vs_pandas.py's rival; nothing else needs it.
BENCH_PACKAGES := python3-pandas
PACKAGE_PACKAGES := dpkg-dev fakeroot lintian
PREFIX ?= /usr/local
FUZZ_PACKAGES := clang libclang-rt-14-dev
MEMCHECK_PACKAGES := valgrind

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps test-deps configure build run check test sanitize tsan pure pure-libraries bench fuzz install uninstall package lint memcheck clean

all: build

# Installs only what is missing, so a ready machine goes straight on.
define install_missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

# In one go with the build's, so a fresh machine updates the lists once.
test-deps:
	$(call install_missing,$(PACKAGES) $(TEST_PACKAGES))

# Tests and benchmarks stay as the build directory has them: off in a fresh
# one, on once `make check` or `make test` has run there.
configure: deps
	cmake --preset release -B $(BUILD) -DTQ_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only the programs and what they link, whatever else the build holds.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target tensorquadrantix tensorquadrantix-batch
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: starting under xvfb-run (nothing will be visible)."; \
	  xvfb-run -a $(BUILD)/programs/tensorquadrantix; \
	else \
	  $(BUILD)/programs/tensorquadrantix; \
	fi

# The whole suite once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, the real-window session included. Leaks of the
# system's own libraries are suppressed in one file, each with its reason.
SANITIZER_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
                 UBSAN_OPTIONS=print_stacktrace=1
sanitize: test-deps
	cmake --preset asan -B $(ASAN_BUILD) -DTQ_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)

# The whole suite under ThreadSanitizer, for the threads of Qt's pool, where
# the raster engine splits large blends; not part of make test. Qt itself is
# not instrumented: tests/sanitizer/tsan.supp names what happens inside it.
# The diagrams are painted on the GUI thread, so the pool's jobs run Qt's
# code only and their hand-over needs no showing to the sanitizer.
TSAN_ENV := TSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/tsan.supp
tsan: test-deps
	cmake --preset tsan -B $(TSAN_BUILD) -DTQ_WERROR=$(WERROR)
	$(TSAN_ENV) cmake --build $(TSAN_BUILD) -j$(JOBS)
	$(TSAN_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j$(JOBS)

# The real window under valgrind's memcheck in Xvfb, through an update, a
# drag, an image save and a close; fails on any memory error or definite
# leak. Slow, so not part of make test.
memcheck: build
	$(call install_missing,$(TEST_PACKAGES) $(MEMCHECK_PACKAGES))
	tests/sanitizer/memcheck_session.sh $(BUILD)/programs/tensorquadrantix

# The pure libraries, the batch program and their tests built and run
# without Qt at all: a stray Qt include in them fails here.
pure: test-deps
	cmake --preset pure -B $(PURE_BUILD) -DTQ_WERROR=$(WERROR)
	cmake --build $(PURE_BUILD) -j$(JOBS)
	ctest --test-dir $(PURE_BUILD) --output-on-failure -j$(JOBS)

# The pure libraries and the batch program alone, built without Qt: what
# make test needs to know that no Qt include has crept into them. Their
# tests run in the Release suite already, so they are not built twice.
pure-libraries: deps
	cmake --preset pure -B $(PURE_BUILD) -DBUILD_TESTING=OFF -DTQ_WERROR=$(WERROR)
	cmake --build $(PURE_BUILD) -j$(JOBS)

# The edit-build-test loop: the Release suite only, in seconds.
check: test-deps
	cmake --preset release -B $(BUILD) -DBUILD_TESTING=ON -DTQ_BENCH=ON -DTQ_WERROR=$(WERROR)
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Everything CI runs: the Release suite, the pure build, the sanitizers and
# Debian's judgement of the package.
test: check pure-libraries sanitize lint

bench: test-deps
	$(call install_missing,$(BENCH_PACKAGES))
	cmake --preset release -B $(BUILD) -DTQ_BENCH=ON -DTQ_WERROR=$(WERROR)
	cmake --build $(BUILD) -j$(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# Every harness in fuzz/ for FUZZ_SECONDS each, on its seeds in
# fuzz/seeds/<harness>/ and the corpus it grew before.
fuzz:
	$(call install_missing,$(PACKAGES) $(FUZZ_PACKAGES))
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	@while read -r harness; do \
	  name=$$(basename "$$harness"); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  seeds=fuzz/seeds/$$name; [ -d "$$seeds" ] || seeds=; \
	  echo "== $$name"; \
	  "$$harness" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(FUZZ_BUILD)/corpus/$$name $$seeds || exit 1; \
	done < $(FUZZ_BUILD)/fuzz/harnesses.txt

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "Nothing installed from $(BUILD)."; exit 1; }
	xargs -d '\n' rm -fv < $(BUILD)/install_manifest.txt

# A Debian package whose dependencies dpkg-shlibdeps reads off the program.
package: build
	$(call install_missing,$(PACKAGE_PACKAGES))
	rm -f $(BUILD)/tensorquadrantix_*.deb
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/tensorquadrantix_*.deb

# The package as Debian's lintian sees it: any error or warning fails;
# information tags are shown, not counted.
lint: package
	lintian --fail-on error,warning --tag-display-limit 0 $(BUILD)/tensorquadrantix_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(PURE_BUILD) $(FUZZ_BUILD)
