# The figures of benchmark rounds, for the benchmark scripts' own awk
# programs (they come after this text and set `width`, the label column).
function sort(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
function med(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
# One line: the label, the median of the rounds and their range.
function show(label, a, n, fmt) {
  sort(a, n)
  printf "  %-" width "s " fmt " [" fmt " .. " fmt "]\n", label, med(a, n), a[1], a[n]
}
