#!/usr/bin/env bash
# Builds the packet decoder's libFuzzer target with clang and runs it.
#   scripts/fuzz.sh [seconds]    (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja -DHARBOLT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build fuzz-build --target packet_fuzzer

mkdir -p fuzz-corpus/packet
cp -n fuzz/corpus/packet/* fuzz-corpus/packet/ 2>/dev/null || true
exec fuzz-build/fuzz/packet_fuzzer fuzz-corpus/packet -max_total_time="$seconds" -max_len=65536 \
  -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
