1    4   Buildings acquired after 1987
2    6   Electrical generating equipment and pipelines acquired before 1988
3    5   Buildings acquired before 1988, additions after 1987
4    6   Railway and tramway property
5    10  Chemical pulp mills and general property acquired before 1988
6    10  Frame, log, stucco or galvanized iron buildings; fences
7    15  Canoes, boats, ships and their furniture
8    20  Machinery, equipment, furniture and appliances
9    25  Aircraft and their equipment
10   30  Motor vehicles and automotive equipment
10.1 30  Passenger vehicles costing more than the cost limit
11   35  Electrical advertising signs
12   100 Tools under $500, software, dies, linen, uniforms
13       Leasehold improvements (straight-line)
14       Patents, franchises, licences of limited life (straight-line)
16   40  Taxicabs, vehicles for short-term rental, heavy trucks
17   8   Roads, parking lots, sidewalks, airplane runways
18   60  Motion picture films acquired before 1988
22   50  Power-operated movable equipment acquired before 1988
29       Manufacturing and processing machinery (straight-line)
30   40  Unmanned telecommunication spacecraft
31   5   Multiple-unit residential buildings, certified before 1980
32   10  Multiple-unit residential frame buildings, before 1980
33   15  Timber resource property
35   7   Railway cars
37   15  Amusement park property
38   30  Power-operated movable equipment acquired after 1987
39   25  Manufacturing and processing machinery acquired 1988 to 1991
40   30  Powered industrial lift trucks acquired 1988 to 1989
41   25  Mining property
42   12  Fibre-optic cable and telephone poles
43   30  Manufacturing and processing machinery acquired after 1991
43.1 30  Clean energy generation equipment
43.2 50  Clean energy generation equipment acquired after 2005-02-22
44   25  Patents and licences to use patents
45   45  Computer equipment acquired 2004-03-23 to 2007-03-18
46   30  Data network infrastructure equipment
47   8   Transmission and distribution equipment of electrical energy
49   8   Pipelines for oil or natural gas transmission
50   55  Computer equipment and system software acquired after 2007-03-18
51   6   Pipelines for natural gas distribution
52   100 Computer equipment acquired 2009-01-28 to 2011-01-31
