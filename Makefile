# User entry points. Everything builds through the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET ?= release
BIN := build/$(PRESET)/ironpaw

.PHONY: deps build run test test-asan bench check-assets clean format

deps:
	@scripts/deps.sh

build:
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: deps build
	@$(BIN)

test: deps build
	@$(BIN) check-assets
	@ctest --preset $(PRESET) -j $(JOBS)

test-asan: deps
	@$(MAKE) --no-print-directory PRESET=asan build
	@ctest --preset asan -j $(JOBS)

bench: deps build
	@for b in build/$(PRESET)/bench/bench_*; do $$b --benchmark_repetitions=9 --benchmark_report_aggregates_only=true; done
	@python3 tools/frame_bench.py --binary $(BIN)

check-assets: build
	@$(BIN) check-assets

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
