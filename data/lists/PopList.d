T3          9   9   1 Province.d
