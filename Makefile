# Drives CMake. `make run` checks the sample test; `make test` runs every test;
# `make help` lists every target and variable.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build single run test test-sanitize test-soft windows test-windows wine-starts aarch64 test-aarch64 fuzz fuzz-long bench package package-check deb clean help

all: build

# What each target needs from Debian, checked by setup/need.sh before the
# target runs: installed with apt-get when run as root (unless NO_INSTALL is
# set, to anything but 0), otherwise the target stops at once with the
# command that installs it. The targets run one after another (the builds
# themselves run in parallel inside CMake), so the installing comes first.
NO_INSTALL ?=
.NOTPARALLEL:
need-%:
	@sh setup/need.sh $(if $(filter-out 0,$(NO_INSTALL)),--no-install) $(NEEDS_$*)

# TESTS=OFF builds without the tests, so without GoogleTest; TESTS=ON brings
# them back. Either, like CMAKE_FLAGS, configures the build tree again, so it
# holds also where the tree exists.
TESTS ?=
CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(if $(TESTS),-DBUILD_TESTING=$(TESTS)) $(CMAKE_FLAGS)
# Before a target builds in it, the tree is made with CONFIGURE where it is
# new or where TESTS or CMAKE_FLAGS ask for a change, and otherwise
# configured again as it stands (half a second, nothing rebuilt): so a tool
# installed since the tree was made, such as clang++ for the one file's
# builds, is found now, and one still missing is named.
CONFIGURE_TREE = if test -f $(BUILD_DIR)/CMakeCache.txt && test -z "$(strip $(TESTS)$(CMAKE_FLAGS))"; \
	then cmake -S . -B $(BUILD_DIR) >/dev/null; else $(CONFIGURE); fi
NEEDS_build = build $(if $(filter OFF,$(TESTS)),,gtest python)
NEEDS_run = $(NEEDS_build)
NEEDS_test = build gtest python browser statements clang manual
NEEDS_single = build python clang

build: need-build
	@$(CONFIGURE_TREE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The one-file checker, build/single/check.cpp, and its builds under each
# judge's command beside it.
single: need-single
	@$(CONFIGURE_TREE)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target single

# fence-check alone, built and run on the sample.
run: need-run
	@$(CONFIGURE_TREE)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target fence-check
	@$(BUILD_DIR)/fence-check examples/forest.in examples/accepted.out examples/forest.ans

# No test runs unbounded: one without a limit of its own is stopped, and
# fails, after TEST_TIMEOUT seconds (the slowest takes about a minute).
TEST_TIMEOUT ?= 1200

# The tests are built whatever an earlier TESTS=OFF left in the tree.
test: need-test
	@$(CONFIGURE_TREE)
	@grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt || $(CONFIGURE) -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# The whole suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding fails it.
test-sanitize: need-test
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENCE_CHECK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# The whole suite again with the software extended real in place of the
# 80-bit long double.
test-soft: need-test
	cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DFENCE_CHECK_SOFT_REAL=ON $(CMAKE_FLAGS)
	cmake --build build-soft -j $(JOBS)
	ctest --test-dir build-soft --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# Static 64-bit ARM executables, with Debian's g++-aarch64-linux-gnu; there
# long double is not the 80-bit format, so the software real is used.
NEEDS_aarch64 = build aarch64
aarch64: need-aarch64
	cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-aarch64 -j $(JOBS)

# The end-to-end suite against them under qemu-aarch64-static. An ARM
# program started by the emulator can start another (fence-view --index
# starts one per test) only where the kernel hands ARM programs to the
# emulator (a binfmt_misc entry); elsewhere --index's runs are left out.
QEMU_AARCH64 ?= qemu-aarch64-static
NEEDS_test-aarch64 = build aarch64 qemu python
test-aarch64: need-test-aarch64 aarch64
	@command -v "$(QEMU_AARCH64)" >/dev/null || { echo "test-aarch64: no $(QEMU_AARCH64) (Debian: qemu-user-static)" >&2; exit 1; }
	python3 tests/e2e/run.py --runner "$(QEMU_AARCH64)" \
	  $$([ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || echo --runner-starts-no-program) \
	  --checker build-aarch64/fence-check --driver build-aarch64/tests/framework-driver \
	  --validator build-aarch64/fence-validator --cms build-aarch64/fence-cms-checker --view build-aarch64/fence-view \
	  --exit-code build-aarch64/fence-exit-code-checker --dmoj build-aarch64/fence-dmoj-checker

# fence-check.exe for 64-bit Windows, with Debian's mingw-w64.
NEEDS_windows = build windows
windows: need-windows
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-windows -j $(JOBS)

# The end-to-end suite against the .exe under wine, in a wine prefix of its
# own (made by the first run). One persistent wine server is started first,
# before any wine process could start a short-lived one of its own, and must
# still be the same server before every case and at the end: otherwise every
# case would start wine afresh. A server is told apart by its socket's inode
# (Debian's wine names the socket's directory under TMPDIR in the prefix).
WINE ?= $(shell command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER ?= $(shell command -v wineserver || echo /usr/lib/wine/wineserver)
# Every wine process starts with address-space randomisation off. Debian's
# wine64 has no preloader to keep Windows' fixed addresses free, and its heap,
# placed at random up to a gigabyte above wine64 itself, now and then covers
# the shared user data's fixed address: wine then fails before the program
# runs ("failed to map the shared user data"). WINE_NORANDOM= starts wine
# as it is, for comparison.
WINE_NORANDOM = setarch $(shell uname -m) -R
WINE_RUN = $(WINE_NORANDOM) $(WINE)
# Wine's own messages are hidden except its memory errors, which name a start
# that failed in wine's loader; the suite reports such a case as wine's failure.
WINE_DEBUG = -all,err+virtual
WINE_SUITE = python3 tests/e2e/run.py --runner "$(WINE_RUN)" --platform windows --require "$$same_server" \
	  --checker build-windows/fence-check.exe --driver build-windows/tests/framework-driver.exe \
	  --validator build-windows/fence-validator.exe --cms build-windows/fence-cms-checker.exe \
	  --exit-code build-windows/fence-exit-code-checker.exe --exit-code build-windows/single/check.exe \
	  --validator build-windows/single/check-validator.exe \
	  --dmoj build-windows/fence-dmoj-checker.exe --dmoj build-windows/single/check-dmoj.exe
# Standard input from a real pipe whose writer has closed, made by
# CreatePipe: read to its end, not taken for a read fault.
WINE_PIPE = python3 tests/windows/broken_pipe.py --runner "$(WINE_RUN)" --build build-windows
# The table of I/O faults on the Windows programs built with the platform
# layer's fault seam (the one file's three builds among them), with the
# Windows calls and errors, on the first check of its fixtures: every start
# under wine costs far more than a start on Linux.
WINE_FAULTS_BUILD = build-windows/tests/faults
WINE_FAULTS = python3 tests/faults/run.py --runner "$(WINE_RUN)" --platform windows --fixtures 1 --examples examples \
	  $(foreach p,fence-check fence-validator fence-cms-checker fence-exit-code-checker fence-dmoj-checker fence-view \
	    fence-solve fence-gen fence-validate-input,--$(p) $(WINE_FAULTS_BUILD)/$(p).exe) \
	  --one-file exit-code $(WINE_FAULTS_BUILD)/check.exe --one-file validator $(WINE_FAULTS_BUILD)/check-validator.exe \
	  --one-file dmoj $(WINE_FAULTS_BUILD)/check-dmoj.exe
# `make wine-starts` starts one program STARTS times as the suite starts it,
# under the same server, and counts the starts wine itself failed.
STARTS ?= 20000
wine-starts: WINE_PIPE = true
wine-starts: WINE_FAULTS = true
wine-starts: WINE_SUITE = python3 tests/e2e/wine_starts.py --runner "$(WINE_RUN)" --count $(STARTS) \
	  build-windows/fence-check.exe examples/forest.in examples/accepted.out examples/forest.ans
NEEDS_test-windows = build windows wine python
NEEDS_wine-starts = $(NEEDS_test-windows)
test-windows wine-starts: %: need-% windows
	@test -x "$(WINE)" && test -x "$(WINESERVER)" || \
	  { echo "$@: no wine at $(WINE) or $(WINESERVER) (Debian: wine64)" >&2; exit 1; }
	export WINEPREFIX="$(CURDIR)/build-windows/wine" WINEDEBUG="$(WINE_DEBUG)" WINESERVER="$(WINESERVER)"; \
	$(WINE_NORANDOM) true || { echo "test-windows: address-space randomisation cannot be turned off here" >&2; exit 1; }; \
	mkdir -p "$$WINEPREFIX"; \
	"$(WINESERVER)" -k 2>/dev/null; "$(WINESERVER)" -w; \
	"$(WINESERVER)" -p || { echo "test-windows: the wine server did not start" >&2; exit 1; }; \
	dir=$${TMPDIR:-/tmp}/$$(cat "$$WINEPREFIX/wineserver" 2>/dev/null) || dir=/tmp/.wine-$$(id -u); \
	socket=$$dir/server-$$(stat -c %D "$$WINEPREFIX")-$$(printf %x $$(stat -c %i "$$WINEPREFIX"))/socket; \
	server=$$(stat -c %i "$$socket") || { echo "test-windows: the wine server does not run" >&2; exit 1; }; \
	same_server="[ \"\$$(stat -c %i '$$socket' 2>/dev/null)\" = $$server ]"; \
	$(WINE_RUN) build-windows/fence-check.exe >/dev/null 2>"$$WINEPREFIX/first-start.txt"; \
	! grep 'err:' "$$WINEPREFIX/first-start.txt" >&2 || \
	  { echo "test-windows: wine failed to start its first program" >&2; "$(WINESERVER)" -k; exit 1; }; \
	$(WINE_SUITE); \
	status=$$?; \
	$(WINE_PIPE) || status=1; \
	$(WINE_FAULTS) || status=1; \
	sh -c "$$same_server" || { echo "test-windows: the wine server stopped during the run" >&2; status=1; }; \
	"$(WINESERVER)" -k; exit $$status

# The three fuzz targets side by side for FUZZ_SECONDS (the check, the number
# tokens, and fence-view's pages, whose seeds are the check's), from seeds
# made of the test fixtures; new inputs collect in build-fuzz/corpus, findings in
# build-fuzz/findings.
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?=
NEEDS_fuzz = build fuzz python
NEEDS_fuzz-long = $(NEEDS_fuzz)
FUZZ_BUILD = cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFENCE_CHECK_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS) && \
	cmake --build build-fuzz -j $(JOBS) --target check-fuzzer numbers-fuzzer page-fuzzer && \
	python3 tests/fuzz/make_seeds.py build-fuzz/seeds && \
	mkdir -p build-fuzz/corpus/check build-fuzz/corpus/numbers build-fuzz/corpus/page build-fuzz/findings
fuzz: need-fuzz
	$(FUZZ_BUILD)
	build-fuzz/tests/fuzz/check-fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/findings/check- \
	  -dict=tests/fuzz/check.dict \
	  $(FUZZ_FLAGS) build-fuzz/corpus/check build-fuzz/seeds/check & check=$$!; \
	build-fuzz/tests/fuzz/page-fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/findings/page- \
	  -dict=tests/fuzz/check.dict \
	  $(FUZZ_FLAGS) build-fuzz/corpus/page build-fuzz/seeds/check & page=$$!; \
	build-fuzz/tests/fuzz/numbers-fuzzer -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/findings/numbers- \
	  -dict=tests/fuzz/numbers.dict \
	  $(FUZZ_FLAGS) build-fuzz/corpus/numbers build-fuzz/seeds/numbers; \
	status=$$?; wait $$check || status=1; wait $$page || status=1; exit $$status

# Every fuzz target side by side, each until it has had FUZZ_CPU_SECONDS of
# CPU time (default an hour) in FUZZ_FORKS workers of libFuzzer's fork mode,
# resuming from the corpus that build-fuzz/corpus keeps; the figures (CPU
# time, executions, coverage, corpus) land in build-fuzz/long/summary.txt,
# each target's output in build-fuzz/long/. Any finding fails it.
FUZZ_CPU_SECONDS ?= 3600
FUZZ_FORKS ?= 1
fuzz-long: need-fuzz-long
	$(FUZZ_BUILD)
	python3 tests/fuzz/long.py build-fuzz build-fuzz/seeds $(FUZZ_CPU_SECONDS) $(FUZZ_FORKS) $(FUZZ_FLAGS)

# HUGE=1 adds a case of 5 GiB; QUICK=1 shrinks the data for a trial run.
# The software real's row compares build-soft/fence-check with the hardware build;
# the one-file checker's rows compare its builds with fence-check, and those
# that the judges link dynamically also with build-dynamic/fence-check.
bench: build
	cmake --build $(BUILD_DIR) --target fence-bench no-op write-files same-calls single
	cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DFENCE_CHECK_SOFT_REAL=ON $(CMAKE_FLAGS)
	cmake --build build-soft -j $(JOBS) --target fence-check
	cmake -S . -B build-dynamic -DCMAKE_BUILD_TYPE=Release -DFENCE_CHECK_STATIC=OFF -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build-dynamic -j $(JOBS) --target fence-check
	$(BUILD_DIR)/fence-bench $(BUILD_DIR)/fence-check --floor $(BUILD_DIR)/no-op --write-files $(BUILD_DIR)/write-files --same-calls $(BUILD_DIR)/same-calls $(if $(HUGE),--huge) $(if $(QUICK),--quick) --soft build-soft/fence-check \
	  --single $(BUILD_DIR)/single --dynamic build-dynamic/fence-check $(if $(ONLY),--only "$(ONLY)")

# The problem packages in $(BUILD_DIR)/package/: fence/ and fence.zip (the
# legacy layout, DOMjudge and Kattis), fence-2025-09/ and its zip
# (BAPCtools), fence-cms/ and its zip (CMS), polygon/fence/ and
# fence-polygon.zip (Polygon, with the one-file checker), dmoj/fence/ and
# fence-dmoj.zip (DMOJ), hydro/fence/ and fence-hydro.zip (Hydro); the secret tests generated and
# solved by the setter's tools, the statements rendered with pdflatex and
# pandoc. It needs no GoogleTest: a build tree it makes has no tests. An
# existing tree is configured again first, so that targets added since it
# was made are known to the build.
NEEDS_package = build python statements
package: need-package
	@if test -f $(BUILD_DIR)/CMakeCache.txt; then cmake -S . -B $(BUILD_DIR) >/dev/null; \
	else $(CONFIGURE) -DBUILD_TESTING=OFF; fi
	cmake --build $(BUILD_DIR) -j $(JOBS) --target fence-check fence-solve fence-gen fence-validate-input \
	  fence-view fence-cms-checker single-source
	python3 package/assemble.py --tools $(BUILD_DIR) --out $(BUILD_DIR)/package

# The packages verified by the judging systems' own tools (verifyproblem, bt,
# cms-load, cms-checker-verdict, hydro-load), installed with their commands
# in $(JUDGE_CLIENTS)/bin, the zip's layout as DOMjudge reads it, the one
# file under ejudge's commands, and every submission judged by CMS
# (cms-judge, on the CMS task and the Polygon package), DMOJ (dmoj-judge)
# and DOMjudge (domjudge-run). Needs root, as CMS's sandbox does.
JUDGE_CLIENTS ?= /tmp/judge-clients
package-check: package
	python3 package/check.py --clients $(JUDGE_CLIENTS) $(BUILD_DIR)/package

# A Debian package of the programs and their manual pages,
# build-deb/fence-check_<version>_<architecture>.deb, built in a tree of its
# own (no tests) and passed by lintian with no error. DEB_MAINTAINER names
# its maintainer; CMAKE_FLAGS=-DFENCE_CHECK_STATIC=OFF links the programs
# dynamically, with the dependencies that dpkg-shlibdeps finds.
NEEDS_deb = build deb
deb: need-deb
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build build-deb -j $(JOBS)
	deb=$$(sh packaging/deb.sh build-deb build-deb) && echo "$$deb" && lintian --fail-on error "$$deb"

# Every target and every variable, for `make help`.
define HELP
Targets (each first checks the Debian packages it needs: setup/need.sh):
  run            build fence-check alone and check the sample test (examples/)
  all, build     build every program, the one-file checker and the tests
  test           build everything and run every test (ctest)
  single         the one-file checker build/single/check.cpp and its judges' builds
  test-soft      the whole suite with the software extended real, in build-soft/
  test-sanitize  the whole suite under AddressSanitizer and UBSan, in build-sanitize/
  windows        the Windows executables with mingw-w64, in build-windows/
  test-windows   the end-to-end suite against them under wine
  wine-starts    one program started STARTS times under wine, counting wine's failed starts
  aarch64        static ARM64 executables, in build-aarch64/
  test-aarch64   the end-to-end suite against them under QEMU_AARCH64
  fuzz           the fuzz targets for FUZZ_SECONDS each, in build-fuzz/
  fuzz-long      every fuzz target until it has had FUZZ_CPU_SECONDS of CPU time, keeping its corpus
  bench          the benchmark (HUGE=1 adds a 5 GiB case, QUICK=1 shrinks the data)
  package        the problem packages in BUILD_DIR/package/
  package-check  the packages checked by the judging systems' tools in JUDGE_CLIENTS
  deb            the Debian package, in build-deb/, passed by lintian
  clean          remove every build tree
  help           this list

Variables (make VARIABLE=value target):
  JOBS=N           parallel build and test jobs (default: nproc, here $(JOBS))
  BUILD_DIR=DIR    the build tree of run, build, test, single, bench, package (default: build)
  CMAKE_FLAGS=...  added to CMake's configuration (given, the tree is configured anew): e.g.
                   -DFENCE_CHECK_WERROR=ON (warnings as errors; on by default where CI is set),
                   -DFENCE_CHECK_STATIC=OFF, -DFENCE_CHECK_SOFT_REAL=ON,
                   -DONE_FILE_WARNINGS="-Wall ..." (the one file's warning flags)
  TESTS=ON|OFF     build the tests or leave them out (OFF needs no GoogleTest)
  NO_INSTALL=1     never install packages: stop with the apt-get command instead
  TEST_TIMEOUT=S   how long a test of test, test-soft, test-sanitize may run (default: $(TEST_TIMEOUT))
  QEMU_AARCH64=CMD the emulator of test-aarch64 (default: qemu-aarch64-static)
  WINE=PATH        wine of test-windows and wine-starts (default: $(WINE))
  WINESERVER=PATH  its server (default: $(WINESERVER))
  WINE_NORANDOM=   start wine with address-space randomisation left on
  WINE_DEBUG=...   wine's WINEDEBUG channels (default: $(WINE_DEBUG))
  STARTS=N         starts of wine-starts (default: $(STARTS))
  FUZZ_SECONDS=N   how long fuzz runs each target (default: $(FUZZ_SECONDS))
  FUZZ_FLAGS=...   more libFuzzer flags for fuzz and fuzz-long
  FUZZ_CPU_SECONDS=N  CPU time of each target in fuzz-long (default: $(FUZZ_CPU_SECONDS))
  FUZZ_FORKS=N     fuzz-long's worker processes per target (default: $(FUZZ_FORKS))
  HUGE=1, QUICK=1  bench's 5 GiB case; bench's trial run on less data
  JUDGE_CLIENTS=DIR where package-check finds the judges' tools (default: $(JUDGE_CLIENTS))
In the environment:
  CI=1             as .ci/run sets it: warnings fail the build, and tests that would
                   pass over a missing tool (clang++, Chromium, man) fail instead
  DEB_MAINTAINER="Name <address>"   the Debian package's maintainer
  NEED_LOCK_SECONDS=N   how long setup/need.sh waits for another package manager (default: 600)
endef
export HELP
help:
	@printf '%s\n' "$$HELP"

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-soft build-fuzz build-windows build-aarch64 build-without-tests build-dynamic build-deb build-package
