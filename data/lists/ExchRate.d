CANADIAN DOLLAR                     1.0000
