local function f(a, b, c, d, q)
  return a + b * c - d + q.x + q.y
end
local p = {x = 1, y = 2}
local s = 0
for i = 1, 2000000 do
  s = s + f(i, 2, 3, i % 7, p)
end
print(string.format("%d", s))
