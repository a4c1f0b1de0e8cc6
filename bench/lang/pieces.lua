local s
local total = 0
for k = 1, 2000 do
  s = ""
  for i = 1, 300 do
    s = s .. "ab" .. tostring(i % 10) .. ";"
  end
  local n = 0
  local i = string.find(s, "7;", 1, true)
  while i do
    n = n + 1
    i = string.find(s, "7;", i + 2, true)
  end
  total = total + n + #string.sub(s, k, k + 19)
end
print(total .. " " .. string.sub(s, 1, 12))
