#!/usr/bin/env bash
# quimrys-batch report on the example jobs: a PDF with one page per two
# reported members, the members' names in it, the text of every job without
# load cases exactly the kept one (tests/data/report_golden), the pages of the
# load combinations after the members of the heavy-snow roof, and the usual
# failures.
set -euo pipefail
batch=$1
examples=$2
golden=$3
# BATCH_RUNNER, when set, runs the tool (Wine for the Windows build).
run_batch() { ${BATCH_RUNNER:-} "$batch" "$@"; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for job in simple_uniform simple_load_types cantilever_load_types sections_and_options; do
  run_batch report "$examples/$job.Rys" -o "$out/$job.pdf" > "$out/stdout" || fail "$job: exit $?"
  pages=$(pdfinfo "$out/$job.pdf" | awk '/^Pages:/ {print $2}')
  [ -n "$pages" ] && [ "$pages" -ge 1 ] || fail "$job: no pages"
  grep -q "$out/$job.pdf: $pages page" "$out/stdout" || fail "$job: stdout $(cat "$out/stdout")"
  text=$(pdftotext -raw "$out/$job.pdf" - | tr -d ' \n')
  for label in 部材名 断面2次ﾓｰﾒﾝﾄIx 備考 QUIM-Rys／Ver.2.0.6 "$job.Rys"; do
    [[ $text == *"$label"* ]] || fail "$job: '$label' not in the PDF"
  done
  [ "$text" == "$(cat "$golden/$job.pdftext")" ] || fail "$job: the PDF's text is not the kept one"
done

run_batch report "$examples/snow_roof.Rys" -o "$out/snow_roof.pdf" > /dev/null || fail "snow_roof: exit $?"
pages=$(pdfinfo "$out/snow_roof.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 2 ] || fail "snow_roof: $pages pages"
members=$(pdftotext -raw -f 1 -l 1 "$out/snow_roof.pdf" - | tr -d ' \n')
combinations=$(pdftotext -raw -f 2 -l 2 "$out/snow_roof.pdf" - | tr -d ' \n')
[[ $members == *屋根梁R1* && $members != *荷重組合せ* ]] || fail "snow_roof: page 1"
for label in ■荷重組合せによる検定 部材名屋根梁R1 多雪区域 長期G+P 長期積雪G+P+0.7S 短期積雪G+P+S 決定組合せ 総合判定 参考値 -2-; do
  [[ $combinations == *"$label"* ]] || fail "snow_roof: '$label' not on page 2"
done

# An existing PDF is replaced.
echo "old" > "$out/old.pdf"
run_batch report "$examples/simple_uniform.Rys" -o "$out/old.pdf" > /dev/null
head -c 5 "$out/old.pdf" | grep -q '%PDF-' || fail "existing PDF not replaced"

# Failures: exit 1 with one message line, and no file.
set +e
run_batch report "$out/missing.Rys" -o "$out/missing.pdf" 2> "$out/err"; rc=$?
set -e
[ "$rc" -eq 1 ] || fail "missing job: exit $rc"
grep -q "missing.Rys: file not found" "$out/err" || fail "missing job: $(cat "$out/err")"
[ ! -e "$out/missing.pdf" ] || fail "missing job wrote a PDF"
set +e
run_batch report "$examples/simple_uniform.Rys" -o "$out/no/such/folder/x.pdf" 2> "$out/err"; rc=$?
run_batch report "$examples/simple_uniform.Rys" 2> /dev/null; usage=$?
set -e
[ "$rc" -eq 1 ] || fail "unwritable PDF: exit $rc"
grep -q "x.pdf: フォルダーにファイルを作れません" "$out/err" || fail "unwritable PDF: $(cat "$out/err")"
[ "$usage" -eq 2 ] || fail "no -o: exit $usage"
echo "ok"
