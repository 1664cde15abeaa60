# The two commands of the README, and the benchmark.
.PHONY: run test bench clean

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh $(BENCH_ARGS)

clean:
	rm -rf build
