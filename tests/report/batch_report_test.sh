#!/usr/bin/env bash
# quimrys-batch report on the example jobs: a PDF with one page per two
# reported members, the members' names in it, and the usual failures.
set -euo pipefail
batch=$1
examples=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for job in simple_uniform simple_load_types cantilever_load_types sections_and_options; do
  "$batch" report "$examples/$job.Rys" -o "$out/$job.pdf" > "$out/stdout" || fail "$job: exit $?"
  pages=$(pdfinfo "$out/$job.pdf" | awk '/^Pages:/ {print $2}')
  [ -n "$pages" ] && [ "$pages" -ge 1 ] || fail "$job: no pages"
  grep -q "$out/$job.pdf: $pages page" "$out/stdout" || fail "$job: stdout $(cat "$out/stdout")"
  text=$(pdftotext -raw "$out/$job.pdf" - | tr -d ' \n')
  for label in 部材名 断面2次ﾓｰﾒﾝﾄIx 備考 QUIM-Rys／Ver.2.0.6 "$job.Rys"; do
    [[ $text == *"$label"* ]] || fail "$job: '$label' not in the PDF"
  done
done

# An existing PDF is replaced.
echo "old" > "$out/old.pdf"
"$batch" report "$examples/simple_uniform.Rys" -o "$out/old.pdf" > /dev/null
head -c 5 "$out/old.pdf" | grep -q '%PDF-' || fail "existing PDF not replaced"

# Failures: exit 1 with one message line, and no file.
set +e
"$batch" report "$out/missing.Rys" -o "$out/missing.pdf" 2> "$out/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "missing job: exit $rc"
grep -q "missing.Rys: file not found" "$out/err" || fail "missing job: $(cat "$out/err")"
[ ! -e "$out/missing.pdf" ] || fail "missing job wrote a PDF"
set +e
"$batch" report "$examples/simple_uniform.Rys" -o "$out/no/such/folder/x.pdf" 2> "$out/err"; rc=$?
"$batch" report "$examples/simple_uniform.Rys" 2> /dev/null; usage=$?
set -e
[ "$rc" -eq 1 ] || fail "unwritable PDF: exit $rc"
grep -q "x.pdf: フォルダーにファイルを作れません" "$out/err" || fail "unwritable PDF: $(cat "$out/err")"
[ "$usage" -eq 2 ] || fail "no -o: exit $usage"
echo "ok"
