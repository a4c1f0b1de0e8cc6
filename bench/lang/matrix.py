N = 200
a = [[(i + j) % 10 for j in range(1, N + 1)] for i in range(1, N + 1)]
b = [[(i * j) % 7 for j in range(1, N + 1)] for i in range(1, N + 1)]
c = [[0] * N for _ in range(N)]
for i in range(N):
    for j in range(N):
        s = 0
        for k in range(N):
            s = s + a[i][k] * b[k][j]
        c[i][j] = s
s = 0
for i in range(N):
    s = s + c[i][i]
print(s, c[N - 1][0])
