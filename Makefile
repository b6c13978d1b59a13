# Two commands matter: `make play` and `make test`. Everything else is a helper.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: play test deps configure build debug asan bench clean

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD)/app/longshot

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

debug:
	@$(MAKE) build BUILD=build-debug CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug"

asan:
	@UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLONGSHOT_SANITIZE=ON -DLONGSHOT_BENCH=OFF"

# Fails when any program's median is more than half over its budget (every program runs).
bench: build
	@status=0; for b in $(BUILD)/bench/bench_*; do echo "== $$b"; \
	  $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || status=1; done; exit $$status

clean:
	@rm -rf build build-debug build-asan
