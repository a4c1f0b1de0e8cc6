class Punto:
    __slots__ = ("x", "y")

    def __init__(self, x, y):
        self.x = x
        self.y = y


def f(a, b, c, d, q):
    return a + b * c - d + q.x + q.y


p = Punto(1, 2)
s = 0
for i in range(1, 2000001):
    s = s + f(i, 2, 3, i % 7, p)
print(s)
