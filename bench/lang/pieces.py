total = 0
s = ""
for k in range(1, 2001):
    s = ""
    for i in range(1, 301):
        s = s + "ab" + str(i % 10) + ";"
    n = 0
    i = s.find("7;") + 1
    while i > 0:
        n = n + 1
        i = s.find("7;", i + 1) + 1
    total = total + n + len(s[k - 1:k + 19])
print(total, s[0:12])
