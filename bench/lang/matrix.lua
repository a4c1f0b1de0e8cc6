local N = 200
local a, b, c = {}, {}, {}
for i = 1, N do
  a[i], b[i], c[i] = {}, {}, {}
  for j = 1, N do
    a[i][j] = (i + j) % 10
    b[i][j] = (i * j) % 7
  end
end
for i = 1, N do
  for j = 1, N do
    local s = 0
    for k = 1, N do
      s = s + a[i][k] * b[k][j]
    end
    c[i][j] = s
  end
end
local s = 0
for i = 1, N do
  s = s + c[i][i]
end
print(string.format("%d %d", s, c[N][1]))
