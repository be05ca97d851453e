# The README's commands. Each installs what it needs first.
JOBS ?= 2
BENCH_FLAGS = --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24"

.PHONY: run test bench build

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=ON -DSTEEPLEWOOD_BENCH=ON -DSTEEPLEWOOD_PYTHON=ON
	cmake --build build -j $(JOBS)

run:
	scripts/install-deps.sh run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTEEPLEWOOD_TESTS=OFF -DSTEEPLEWOOD_BENCH=OFF
	cmake --build build -j $(JOBS) --target steeplewood
	scripts/start.sh build/app/steeplewood

test:
	scripts/install-deps.sh test
	$(MAKE) build
	ctest --test-dir build --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTEEPLEWOOD_SANITIZE=ON -DSTEEPLEWOOD_WITH_QT=OFF -DSTEEPLEWOOD_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh bench
	$(MAKE) build
	build/bench/model_bench $(BENCH_FLAGS)
	build/bench/batch_bench $(BENCH_FLAGS)
	$(XVFB) build/bench/paint_bench $(BENCH_FLAGS)
	$(XVFB) build/bench/ui_bench $(BENCH_FLAGS)
	PYTHONPATH=python:build/python /usr/bin/python3 python/bench/bench_python.py build/batch/steeplewood-batch build/bench/model_bench
