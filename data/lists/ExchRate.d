CANADIAN DOLLAR                     1.0000
US DOLLAR                           1.1045
