# The two commands of the README, the packages and the benchmark.
.PHONY: run test dist bench clean

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

dist:
	bash scripts/dist.sh

bench:
	bash scripts/bench.sh $(BENCH_ARGS)

clean:
	rm -rf build dist
