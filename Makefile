# The README's commands. Each installs what it needs first.
JOBS ?= 2
# Tests spend much of their time waiting (for windows, the browser, other
# processes), so more of them run at once than compilers.
TEST_JOBS ?= 4
PREFIX ?= /usr/local
BENCH_FLAGS = --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24"
# Where every shuffle ends is worked out once, by the Release build; the other
# build trees take its table.
SHUFFLE_TABLE = $(CURDIR)/build/model/ShuffleEndTable.cpp
TAKE_SHUFFLE_TABLE = -DSTEEPLEWOOD_SHUFFLE_TABLE_FILE=$(if $(wildcard $(SHUFFLE_TABLE)),$(SHUFFLE_TABLE),)

# Leaks in third-party libraries that LeakSanitizer is told to overlook.
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp UBSAN_OPTIONS=print_stacktrace=1

.PHONY: run test bench build format install web deb r

# Warnings are errors here, as in CI; a build configured by hand keeps them warnings.
# Besides the programs and tests, it makes the Python wheel, build/dist/steeplewood-*.whl,
# and installs the R package into build/r-library.
build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=ON -DSTEEPLEWOOD_BENCH=ON -DSTEEPLEWOOD_WERROR=ON \
		-DSTEEPLEWOOD_PYTHON=ON -DSTEEPLEWOOD_WEB_TESTS=ON -DSTEEPLEWOOD_R=ON
	cmake --build build -j $(JOBS)

# The browser edition, one self-contained page: build-web/steeplewood.html
# (and the same as files for a web server in build-web/steeplewood/).
web:
	scripts/install-deps.sh web
	emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release $(TAKE_SHUFFLE_TABLE)
	cmake --build build-web -j $(JOBS)

# The R package steeplewood alone, installed into build/r-library (R_LIBS=build/r-library
# finds it; R CMD INSTALL build/r/steeplewood puts it into a library of your own).
r:
	scripts/install-deps.sh r
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=OFF -DSTEEPLEWOOD_BENCH=OFF -DSTEEPLEWOOD_R=ON
	cmake --build build -j $(JOBS) --target steeplewood_r

run:
	scripts/install-deps.sh run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=OFF -DSTEEPLEWOOD_BENCH=OFF
	cmake --build build -j $(JOBS) --target steeplewood steeplewood-batch
	scripts/start.sh build/app/steeplewood

# Both programs, the documents, the desktop entry and the icon under PREFIX
# (its bin/ on the PATH); sudo for a system folder.
install:
	scripts/install-deps.sh run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=OFF -DSTEEPLEWOOD_BENCH=OFF
	cmake --build build -j $(JOBS) --target steeplewood steeplewood-batch
	cmake --install build --prefix $(PREFIX)

# The Debian package, build-deb/steeplewood_VERSION_ARCH.deb: both programs, the
# browser edition's page (built here first, with Emscripten, outside the
# package build), the documents, the menu entry and the icon. Built from a
# clean tree (build-deb/obj), as a package is: a rebuild would keep old flags.
deb:
	scripts/install-deps.sh deb
	$(MAKE) web
	dpkg-checkbuilddeps
	debian/rules clean
	DEB_BUILD_OPTIONS="parallel=$(JOBS)" STEEPLEWOOD_WEB_PAGE=$(CURDIR)/build-web/steeplewood.html debian/rules binary

# Every test, the browser edition's in Chromium and the Debian package's too;
# then again under AddressSanitizer and UndefinedBehaviorSanitizer
# (the windows offscreen), the batch tests under ThreadSanitizer, and last the
# format check, so that a formatting slip never hides a failing test. Tests
# spend much of their time waiting (for windows, the browser, other
# processes), so the next build compiles beside them.
test:
	scripts/install-deps.sh test
	$(MAKE) build
	$(MAKE) web
	$(MAKE) deb
	$(MAKE) -j 2 --output-sync=target release-tests sanitizer-build
	$(MAKE) -j 2 --output-sync=target sanitizer-tests thread-sanitizer-build
	ctest --test-dir build-tsan/tests/batch --output-on-failure -j $(TEST_JOBS)
	scripts/check-format.sh

# The steps of make test.
.PHONY: release-tests sanitizer-build sanitizer-tests thread-sanitizer-build
release-tests:
	ctest --test-dir build --output-on-failure -j $(TEST_JOBS)
sanitizer-build:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTEEPLEWOOD_SANITIZE=ON -DSTEEPLEWOOD_WITH_QT=ON \
		-DSTEEPLEWOOD_TESTS=ON -DSTEEPLEWOOD_BENCH=OFF -DSTEEPLEWOOD_SHUFFLE_TABLE_FILE=$(SHUFFLE_TABLE)
	cmake --build build-sanitize -j $(JOBS)
sanitizer-tests:
	$(SANITIZER_ENV) ctest --test-dir build-sanitize --output-on-failure -j $(TEST_JOBS)
thread-sanitizer-build:
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DSTEEPLEWOOD_THREAD_SANITIZE=ON -DSTEEPLEWOOD_WITH_QT=OFF \
		-DSTEEPLEWOOD_TESTS=ON -DSTEEPLEWOOD_BENCH=OFF -DSTEEPLEWOOD_SHUFFLE_TABLE_FILE=$(SHUFFLE_TABLE)
	cmake --build build-tsan -j $(JOBS) --target batch_tests

format:
	scripts/install-deps.sh format
	scripts/check-format.sh --fix

bench:
	scripts/install-deps.sh bench
	$(MAKE) build
	$(MAKE) web
	build/bench/model_bench $(BENCH_FLAGS)
	build/bench/batch_bench $(BENCH_FLAGS)
	$(XVFB) build/bench/paint_bench $(BENCH_FLAGS)
	$(XVFB) build/bench/ui_bench $(BENCH_FLAGS)
	PYTHONPATH=build/python /usr/bin/python3 python/bench/bench_python.py build/batch/steeplewood-batch build/bench/model_bench
	R_LIBS=build/r-library Rscript r/bench/bench_r.R build/batch/steeplewood-batch
	node bench/web_core.mjs build-web/web/steeplewood-core.js build/bench/model_bench
	node bench/web_page.mjs build-web/steeplewood.html
